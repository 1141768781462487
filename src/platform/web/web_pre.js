// Before the game starts: the data folder /data lives in the browser's
// storage (IndexedDB) and is read back whole, and a script the page was
// given to play is put where --replay finds it.
Module['preRun'] = (Module['preRun'] || []).concat(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('gloamhold-data');
  FS.syncfs(true, function(err) {
    if (err) console.warn('gloamhold: the browser storage could not be read; playing without saves: ' + err);
    removeRunDependency('gloamhold-data');
  });
  if (Module['gloamholdScript'] !== undefined) {
    FS.writeFile('/tmp/page.script', Module['gloamholdScript']);
    Module['gloamholdArguments'].push('--replay=/tmp/page.script');
  }
});
