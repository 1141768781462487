// The page's side of the browser backend (web_platform.cpp): the canvas, the
// page's events, Web Audio, the game controller, the storage folder and the
// hooks a test or the page itself uses (window.gloamhold).
mergeInto(LibraryManager.library, {
  $GH__deps: ['free'],
  $GH__postset: 'if (typeof window !== "undefined") window.gloamhold = GH.hooks();',
  $GH: {
    backend: 0,
    canvas: null,
    context: null,
    image: null,
    audio: null,
    master: null,
    buffers: {},     // id -> {buffer, made: the sound id when the worker makes it}
    made: {},        // sound id -> its AudioBuffer once the worker has made it
    worker: null,
    nextBuffer: 1,
    channels: {},    // channel -> {id, loop, gain, source}
    padName: '',
    syncing: false,
    syncAgain: false,
    syncWaiters: [],
    stateSource: 0,
    stateContext: 0,

    // The largest whole-number magnification that fits (at least 1), with
    // room for the lines under the picture unless the picture is full screen.
    fit: function() {
      var stage = document.getElementById('stage');
      var full = document.fullscreenElement === stage;
      var below = full ? 0 : (document.getElementById('below') || {offsetHeight: 0}).offsetHeight + 24;
      var w = full ? screen.width : window.innerWidth;
      var h = full ? screen.height : window.innerHeight - below;
      var scale = Math.max(1, Math.floor(Math.min(w / 320, h / 240)));
      GH.canvas.style.width = (320 * scale) + 'px';
      GH.canvas.style.height = (240 * scale) + 'px';
    },

    pointer: function(e) {
      var r = GH.canvas.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0) return;
      _gh_web_pointer(GH.backend, Math.floor((e.clientX - r.left) * 320 / r.width),
                      Math.floor((e.clientY - r.top) * 240 / r.height));
    },

    key: function(e, down) {
      GH.unlockAudio();
      if (down && e.repeat) { e.preventDefault(); return; }
      var sp = stackSave();
      var used = _gh_web_key(GH.backend, allocateUTF8OnStack(e.code || ''), down ? 1 : 0);
      stackRestore(sp);
      // The keys the game reads are the game's: Space does not scroll, F1
      // opens no help, F11 and Alt+Enter are the game's own full screen.
      if (used) e.preventDefault();
    },

    // Sounds made on the player's machine come from a worker (synth.js), so
    // no frame waits for them; each is asked for once.
    make: function(sound) {
      if (!GH.audio || sound in GH.made) return;
      GH.made[sound] = null;
      if (!GH.worker) {
        GH.worker = new Worker(locateFile('synth.js'));
        GH.worker.onmessage = function(e) {
          var id = e.data.id;
          if (!GH.audio) return;  // the game has ended meanwhile
          GH.audio.decodeAudioData(e.data.wave).then(function(buffer) {
            GH.made[id] = buffer;
            for (var b in GH.buffers)
              if (GH.buffers[b].made === id) GH.filled(Number(b), buffer);
          }, function() {
            console.warn('gloamhold: sound ' + id + ' could not be made; it stays silent');
          });
        };
      }
      GH.worker.postMessage({id: sound});
    },

    // A buffer's sound is there: the channels waiting for it start.
    filled: function(id, buffer) {
      var entry = GH.buffers[id];
      if (!entry) return;
      entry.buffer = buffer;
      for (var channel in GH.channels)
        if (GH.channels[channel].id === id) GH.startChannel(channel);
    },

    // Browsers start sound only after the player has pressed or clicked.
    unlockAudio: function() {
      if (GH.audio && GH.audio.state !== 'running') GH.audio.resume().catch(function() {});
    },

    startChannel: function(channel) {
      var c = GH.channels[channel];
      var entry = c && GH.buffers[c.id];
      if (!entry || !entry.buffer || c.source) return;
      var source = GH.audio.createBufferSource();
      source.buffer = entry.buffer;
      source.loop = c.loop;
      source.connect(c.gain);
      source.onended = function() { if (c.source === source) c.source = null; };
      c.source = source;
      source.start();
    },

    stopChannel: function(channel) {
      var c = GH.channels[channel];
      if (!c) return;
      if (c.source) {
        c.source.onended = null;
        try { c.source.stop(); } catch (e) {}
        c.source.disconnect();
      }
      c.gain.disconnect();
      delete GH.channels[channel];
    },

    // The data folder to the browser's storage; one write at a time, and one
    // more when the folder changed again meanwhile.
    flush: function() {
      if (GH.syncing) { GH.syncAgain = true; return; }
      GH.syncing = true;
      var done = function(err) {
        if (err) console.warn('gloamhold: the save could not be stored: ' + err);
        if (GH.syncAgain) {
          GH.syncAgain = false;
          FS.syncfs(false, done);
          return;
        }
        GH.syncing = false;
        var waiters = GH.syncWaiters;
        GH.syncWaiters = [];
        waiters.forEach(function(w) { w(); });
      };
      FS.syncfs(false, done);
    },

    // What the page (and a test of it) may ask of the game: window.gloamhold.
    hooks: function() {
      return {
        // The state file's object as it stands, or null before the game runs.
        state: function() {
          if (!GH.stateSource) return null;
          var text = _gh_web_state(GH.stateSource, GH.stateContext);
          var json = UTF8ToString(text);
          _free(text);
          return JSON.parse(json);
        },
        frames: function() { return GH.frames || 0; },
        ended: function() { return !!GH.ended; },
        audioState: function() { return GH.audio ? GH.audio.state : 'none'; },
        // Resolves once everything the game wrote is in the browser's storage.
        stored: function() {
          return new Promise(function(resolve) {
            if (GH.syncing) GH.syncWaiters.push(resolve); else resolve();
          });
        },
        // The player's own victory music, where the game looks for "Sor.wav".
        setVictoryMusic: function(bytes) {
          FS.writeFile('/data/Sor.wav', bytes);
          GH.flush();
        },
      };
    },

    listen: function() {
      window.addEventListener('keydown', function(e) { GH.key(e, true); });
      window.addEventListener('keyup', function(e) { GH.key(e, false); });
      document.addEventListener('mousemove', GH.pointer);
      GH.canvas.addEventListener('mousedown', function(e) {
        GH.unlockAudio();
        GH.canvas.focus();
        GH.pointer(e);
        _gh_web_button(GH.backend, e.button, 1);
        e.preventDefault();
      });
      // A button let go anywhere is let go, so a drag that leaves the picture ends.
      document.addEventListener('mouseup', function(e) {
        GH.pointer(e);
        _gh_web_button(GH.backend, e.button, 0);
      });
      GH.canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('blur', function() { _gh_web_focus(GH.backend, 0); });
      window.addEventListener('focus', function() { _gh_web_focus(GH.backend, 1); });
      document.addEventListener('visibilitychange', function() {
        _gh_web_focus(GH.backend, document.visibilityState === 'visible' ? 1 : 0);
      });
      window.addEventListener('resize', GH.fit);
      document.addEventListener('fullscreenchange', GH.fit);
      window.addEventListener('gamepadconnected', function(e) {
        console.log('gloamhold: game controller connected: ' + e.gamepad.id);
      });
      window.addEventListener('gamepaddisconnected', function(e) {
        console.log('gloamhold: game controller removed: ' + e.gamepad.id);
      });
    },
  },

  gh_page_open__deps: ['$GH'],
  gh_page_open: function(backend, showCursor) {
    GH.canvas = Module['canvas'] || document.getElementById('canvas');
    if (!GH.canvas) return -1;
    GH.context = GH.canvas.getContext('2d', {alpha: false});
    if (!GH.context) return -1;
    GH.image = GH.context.createImageData(320, 240);
    GH.backend = backend;
    GH.canvas.style.cursor = showCursor ? 'default' : 'none';
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (AudioContextClass) {
      GH.audio = new AudioContextClass();
      GH.master = GH.audio.createGain();
      GH.master.connect(GH.audio.destination);
    }
    GH.listen();
    GH.fit();
    return 0;
  },

  gh_page_close__deps: ['$GH'],
  gh_page_close: function() {
    for (var channel in GH.channels) GH.stopChannel(channel);
    if (GH.worker) GH.worker.terminate();
    if (GH.audio) GH.audio.close();
    GH.worker = null;
    GH.audio = null;
    GH.backend = 0;
  },

  gh_page_title: function(title) { document.title = UTF8ToString(title); },

  gh_page_cursor__deps: ['$GH'],
  gh_page_cursor: function(show) { if (GH.canvas) GH.canvas.style.cursor = show ? 'default' : 'none'; },

  gh_page_present__deps: ['$GH'],
  gh_page_present: function(rgba) {
    GH.image.data.set(HEAPU8.subarray(rgba, rgba + 320 * 240 * 4));
    GH.context.putImageData(GH.image, 0, 0);
    if (!GH.shown) {
      GH.shown = true;
      performance.mark('gloamhold-first-frame');
    }
    GH.frames = (GH.frames || 0) + 1;
  },

  gh_page_fullscreen__deps: ['$GH'],
  gh_page_fullscreen: function(on) {
    var stage = document.getElementById('stage');
    if (on && stage && stage.requestFullscreen) stage.requestFullscreen().catch(function() {});
    if (!on && document.fullscreenElement) document.exitFullscreen().catch(function() {});
  },

  gh_page_is_fullscreen: function() { return document.fullscreenElement ? 1 : 0; },

  // The first controller in the standard layout: its axes, its buttons'
  // values and pressed flags; the button count, or -1 when none is there.
  gh_page_read_pad__deps: ['$GH'],
  gh_page_read_pad: function(axes, values, pressed, capacity) {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      for (var a = 0; a < 4; ++a) HEAPF64[(axes >> 3) + a] = a < pad.axes.length ? pad.axes[a] : 0;
      var n = Math.min(pad.buttons.length, capacity);
      for (var b = 0; b < n; ++b) {
        HEAPF64[(values >> 3) + b] = pad.buttons[b].value;
        HEAP32[(pressed >> 2) + b] = pad.buttons[b].pressed ? 1 : 0;
      }
      GH.pad = pad;
      return n;
    }
    GH.pad = null;
    return -1;
  },

  gh_page_rumble__deps: ['$GH'],
  gh_page_rumble: function(strength, ms) {
    var actuator = GH.pad && GH.pad.vibrationActuator;
    if (!actuator || !actuator.playEffect) return;
    actuator.playEffect('dual-rumble', {duration: ms, strongMagnitude: strength / 100,
                                        weakMagnitude: strength / 100}).catch(function() {});
  },

  // A sound's WAVE bytes, decoded by the browser; its id, or 0 without sound.
  gh_audio_open__deps: ['$GH'],
  gh_audio_open: function(data, size) {
    if (!GH.audio) return 0;
    var id = GH.nextBuffer++;
    GH.buffers[id] = {buffer: null};
    var bytes = HEAPU8.slice(data, data + size);
    GH.audio.decodeAudioData(bytes.buffer).then(function(buffer) {
      GH.filled(id, buffer);
    }, function() {
      console.warn('gloamhold: a sound could not be decoded; it stays silent');
    });
    return id;
  },

  // A sound made on the player's machine: an id now, its sound once made.
  gh_audio_open_made__deps: ['$GH'],
  gh_audio_open_made: function(sound) {
    if (!GH.audio) return 0;
    var id = GH.nextBuffer++;
    GH.buffers[id] = {buffer: GH.made[sound] || null, made: sound};
    GH.make(sound);
    return id;
  },

  gh_audio_make__deps: ['$GH'],
  gh_audio_make: function(sound) { GH.make(sound); },

  gh_audio_close__deps: ['$GH'],
  gh_audio_close: function(id, channel) {
    if (GH.channels[channel] && GH.channels[channel].id === id) GH.stopChannel(channel);
    delete GH.buffers[id];
  },

  // Each sound handle plays on a channel of its own: playing it again restarts it.
  gh_audio_start__deps: ['$GH'],
  gh_audio_start: function(channel, id, loop, volume) {
    if (!GH.audio) return;
    GH.stopChannel(channel);
    var gain = GH.audio.createGain();
    gain.gain.value = volume / 255;
    gain.connect(GH.master);
    GH.channels[channel] = {id: id, loop: !!loop, gain: gain, source: null};
    GH.startChannel(channel);
  },

  gh_audio_volume__deps: ['$GH'],
  gh_audio_volume: function(channel, id, volume) {
    var c = GH.channels[channel];
    if (c && c.id === id) c.gain.gain.value = volume / 255;
  },

  // The master gain feeds the soft ceiling a quarter of the mix, so that its
  // curve spans four times full scale.
  gh_audio_master__deps: ['$GH'],
  gh_audio_master: function(gain) { if (GH.master) GH.master.gain.value = gain / 4; },

  // The mix leaves the page through a curve that passes it unchanged up to
  // 0.7 of the ceiling and bends anything louder smoothly under the ceiling,
  // so that no sum of sounds reaches full scale.
  gh_audio_limit__deps: ['$GH'],
  gh_audio_limit: function(ceiling) {
    if (!GH.audio) return;
    var n = 8193, knee = 0.7 * ceiling, curve = new Float32Array(n);
    for (var i = 0; i < n; i++) {
      var x = 4 * (2 * i / (n - 1) - 1), m = Math.abs(x);
      var y = m <= knee ? m : knee + (ceiling - knee) * Math.tanh((m - knee) / (ceiling - knee));
      curve[i] = x < 0 ? -y : y;
    }
    var shaper = GH.audio.createWaveShaper();
    shaper.curve = curve;
    GH.master.disconnect();
    GH.master.connect(shaper);
    shaper.connect(GH.audio.destination);
  },

  // The data folder to the browser's storage; one write at a time, and one
  // more when the game wrote again meanwhile.
  gh_page_storage_flush__deps: ['$GH'],
  gh_page_storage_flush: function() { GH.flush(); },

  gh_page_message: function(text) {
    var m = document.getElementById('message');
    if (m) m.textContent = UTF8ToString(text);
    GH.ended = true;
  },

  gh_page_state_source__deps: ['$GH'],
  gh_page_state_source: function(source, context) {
    GH.stateSource = source;
    GH.stateContext = context;
  },

  gh_page_argument_count: function() { return (Module['gloamholdArguments'] || []).length; },

  gh_page_argument: function(index, out, capacity) {
    var arg = Module['gloamholdArguments'][index];
    if (out) stringToUTF8(arg, out, capacity);
    return lengthBytesUTF8(arg);
  },
});
