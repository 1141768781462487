// The worker's side of synth.js: a message is a sound id, the answer its
// WAVE bytes ({id, wave}, empty when the sound is unknown).
var ghWaiting = [];

function ghMake(id) {
  var sizeAt = _malloc(4);
  var bytes = _gh_synthesise(id, sizeAt);
  var size = HEAP32[sizeAt >> 2];
  _free(sizeAt);
  var wave = HEAPU8.slice(bytes, bytes + size);
  if (bytes) _free(bytes);
  postMessage({id: id, wave: wave.buffer}, [wave.buffer]);
}

onmessage = function(e) {
  if (runtimeInitialized) ghMake(e.data.id); else ghWaiting.push(e.data.id);
};

Module['onRuntimeInitialized'] = function() {
  ghWaiting.forEach(ghMake);
  ghWaiting = [];
};
