// Before the game starts: the data folder /data is read back whole from the
// browser's storage (IndexedDB), and a script the page was given to play is
// put where --replay finds it. The game writes /data as it would a disk; the
// page stores what changed after each write (Module.ghStorage.flush).
//
// Saving never fails in silence: the message line under the picture says
// when saves cannot be kept, why, and what the player can do, and the game
// plays on without them. A failed write is tried again, and the line goes
// once one succeeds. Only one tab keeps the saves (a Web Lock on them): one
// opened beside it plays without saving, so it cannot write its older
// progress over the other's.

// What the message line says, one line a subject; the page's shell shows it.
Module['ghNotes'] = {
  lines: {},
  say: function(subject, text) {
    if ((this.lines[subject] || '') === (text || '')) return;
    if (text) this.lines[subject] = text; else delete this.lines[subject];
    var shown = Object.keys(this.lines).map(function(k) { return this.lines[k]; }, this);
    var m = document.getElementById('message');
    if (m) m.textContent = shown.join('\n');
  },
};

Module['ghStorage'] = (function() {
  var kDatabase = '/data', kVersion = 21, kStore = 'FILE_DATA';  // as the saves were kept before
  var kLock = 'gloamhold-saves', kLockWaitMs = 1500;
  var kRetryMs = [1000, 3000, 10000, 30000];
  var notes = Module['ghNotes'];
  var storage = {
    db: null,         // null: the game plays without saving
    stored: {},       // path -> the bytes last stored
    busy: false,      // a write is under way
    again: false,     // and the folder changed again meanwhile
    failures: 0,
    retry: 0,         // the timer of the next try
    waiters: [],
  };

  function describe(err) {
    if (!err) return 'no reason given';
    var name = err.name && err.name !== 'Error' ? err.name : '';
    var text = err.message || String(err);
    return name && text !== name ? name + ': ' + text : name || text;
  }

  function cannotKeep(why) {
    notes.say('storage', 'セーブできません Saves cannot be kept: ' + why +
              ' You can play, but progress ends when the page closes.');
  }

  // Every file under /data: path -> bytes; and the folders.
  function folder() {
    var files = {}, dirs = [];
    (function walk(dir) {
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          dirs.push(path);
          walk(path);
        } else if (FS.isFile(stat.mode)) {
          try {
            files[path] = FS.readFile(path);
          } catch (e) {
            console.warn('gloamhold: ' + path + ' cannot be read, so it is not stored: ' + describe(e));
            if (path in storage.stored) files[path] = storage.stored[path];  // kept as it was
          }
        }
      });
    })('/data');
    return {files: files, dirs: dirs};
  }

  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function settle() {
    storage.busy = false;
    var waiters = storage.waiters;
    storage.waiters = [];
    waiters.forEach(function(w) { w(); });
  }

  function failed(err) {
    storage.failures++;
    var full = err && err.name === 'QuotaExceededError';
    notes.say('storage', 'セーブできません Saving failed: ' +
              (full ? "the browser's storage for this page is full (" + describe(err) + '). ' +
                      'Free some space, or let this site keep more, and the game saves again.'
                    : describe(err) + '. The game tries again.') +
              ' Until then, progress ends when the page closes.');
    console.warn('gloamhold: the save could not be stored: ' + describe(err));
    clearTimeout(storage.retry);
    storage.retry = setTimeout(storage.flush,
                               kRetryMs[Math.min(storage.failures, kRetryMs.length) - 1]);
    storage.again = false;
    settle();
  }

  // Each file changed is stored by a transaction of its own, so one too
  // large for the space left (the player's victory music) keeps no save
  // record from being stored.
  function write() {
    var now = folder();
    var jobs = Object.keys(now.files).filter(function(p) { return !same(now.files[p], storage.stored[p]); })
        .map(function(p) { return {path: p, bytes: now.files[p]}; })
        .concat(Object.keys(storage.stored).filter(function(p) { return !(p in now.files); })
        .map(function(p) { return {path: p, bytes: null}; }));
    var firstError = null;
    (function next(i) {
      if (i === jobs.length) return firstError ? failed(firstError) : done();
      store(jobs[i], now.dirs, function(err) {
        firstError = firstError || err;
        next(i + 1);
      });
    })(0);
  }

  function store(job, dirs, then) {
    var ended = false;
    var end = function(err) {
      if (ended) return;
      ended = true;
      if (!err) {
        if (job.bytes) storage.stored[job.path] = job.bytes; else delete storage.stored[job.path];
      }
      then(err);
    };
    var tx;
    try {
      tx = storage.db.transaction([kStore], 'readwrite');
      var files = tx.objectStore(kStore);
      var when = new Date();
      dirs.forEach(function(d) {
        if (job.path.indexOf(d + '/') === 0) files.put({timestamp: when, mode: 16877}, d);
      });
      if (job.bytes) files.put({timestamp: when, mode: 33206, contents: job.bytes}, job.path);
      else files.delete(job.path);
    } catch (e) {
      return end(e);
    }
    // A write that fails reports its error and then aborts; one over the
    // quota only aborts. Either way the transaction ends in abort.
    tx.onabort = function() { end(tx.error || new Error('the write was aborted')); };
    tx.oncomplete = function() { end(null); };
  }

  function done() {
    if (storage.failures > 0) {
      storage.failures = 0;
      notes.say('storage', '');
    }
    if (storage.again) {
      storage.again = false;
      return write();
    }
    settle();
  }

  // The data folder to the browser's storage; one write at a time, and one
  // more when the game wrote again meanwhile.
  storage.flush = function() {
    if (!storage.db) return;
    if (storage.busy) { storage.again = true; return; }
    clearTimeout(storage.retry);
    storage.busy = true;
    write();
  };

  // Resolves once nothing is being written.
  storage.settled = function() {
    return new Promise(function(resolve) {
      if (storage.busy) storage.waiters.push(resolve); else resolve();
    });
  };

  // Resolves true when this tab may keep the saves: it holds the lock on
  // them (for as long as it lives), or the browser has no locks to take. A
  // page being reloaded lets go of the lock a moment after its successor
  // asks, so the lock is waited for a little while before the tab gives up.
  function takeLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    var wait = typeof AbortSignal !== 'undefined' && AbortSignal.timeout
                   ? {signal: AbortSignal.timeout(kLockWaitMs)} : {ifAvailable: true};
    return new Promise(function(resolve) {
      navigator.locks.request(kLock, wait, function(lock) {
        resolve(!!lock);
        if (lock) return new Promise(function() {});  // held while the page lives
      }).catch(function(e) {
        if (e && (e.name === 'TimeoutError' || e.name === 'AbortError')) return resolve(false);
        console.warn('gloamhold: the save lock could not be taken: ' + describe(e));
        resolve(true);
      });
    });
  }

  function open() {
    return new Promise(function(resolve, reject) {
      var idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
      if (!idb) return reject(new Error('this browser gives the page no storage (IndexedDB)'));
      var request;
      try {
        request = idb.open(kDatabase, kVersion);
      } catch (e) {
        return reject(e);
      }
      request.onupgradeneeded = function() {
        var db = request.result;
        if (!db.objectStoreNames.contains(kStore)) {
          db.createObjectStore(kStore).createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function(e) {
        e.preventDefault();
        reject(request.error || new Error('the storage could not be opened'));
      };
      request.onblocked = function() { reject(new Error('an older page holds the storage open')); };
    });
  }

  function readBack(db) {
    return new Promise(function(resolve, reject) {
      var entries = [];
      var tx = db.transaction([kStore], 'readonly');
      var cursor = tx.objectStore(kStore).openCursor();
      cursor.onsuccess = function() {
        var c = cursor.result;
        if (!c) return;
        entries.push({path: String(c.key), value: c.value});
        c.continue();
      };
      tx.oncomplete = function() { resolve(entries); };
      tx.onabort = function() { reject(tx.error || new Error('the saves could not be read')); };
    });
  }

  function restore(entries) {
    entries.sort(function(a, b) { return a.path.length - b.path.length; });
    entries.forEach(function(e) {
      if (e.path.indexOf('/data/') !== 0 || !e.value) return;
      if (FS.isDir(e.value.mode)) {
        FS.mkdirTree(e.path);
      } else if (e.value.contents) {
        FS.mkdirTree(e.path.substring(0, e.path.lastIndexOf('/')));
        var bytes = new Uint8Array(e.value.contents);
        FS.writeFile(e.path, bytes);
        storage.stored[e.path] = bytes;
      }
    });
  }

  // Reads the saves into /data; resolves when the game may start, with or
  // without saves.
  storage.start = function() {
    var keeps;
    return takeLock().then(function(mine) {
      keeps = mine;
      return open();
    }).then(function(db) {
      return readBack(db).then(function(entries) {
        restore(entries);
        if (!keeps) {
          db.close();
          notes.say('storage', '別のタブで遊んでいます Gloamhold is open in another tab, which keeps ' +
                    'the saves: this one plays without saving. Close the other tab and reload this ' +
                    'one to save here.');
          return;
        }
        storage.db = db;
        db.onversionchange = function() { db.close(); };
        db.onclose = function() {
          storage.db = null;
          cannotKeep('the browser closed its storage (cleared, or out of space).');
        };
        // Saves the browser may not clear on its own when space runs short.
        if (navigator.storage && navigator.storage.persist) {
          navigator.storage.persist().then(function(granted) {
            console.log('gloamhold: the saves are ' + (granted ? '' : 'not ') + 'kept persistently');
          }, function() {});
        }
      });
    }).catch(function(err) {
      console.warn('gloamhold: playing without saves: ' + describe(err));
      cannotKeep(describe(err) + '.');
    });
  };

  return storage;
})();

Module['preRun'] = (Module['preRun'] || []).concat(function() {
  FS.mkdir('/data');
  addRunDependency('gloamhold-data');
  Module['ghStorage'].start().then(function() { removeRunDependency('gloamhold-data'); });
  if (Module['gloamholdScript'] !== undefined) {
    FS.writeFile('/tmp/page.script', Module['gloamholdScript']);
    Module['gloamholdArguments'].push('--replay=/tmp/page.script');
  }
});
