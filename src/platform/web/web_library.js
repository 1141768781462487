// The page's side of the browser backend (web_platform.cpp): the canvas, the
// page's events, the touch controls, Web Audio, the game controller, the
// storage folder and the hooks a test or the page itself uses
// (window.gloamhold). The page's shell lays the picture out.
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
    stateSource: 0,
    stateContext: 0,
    playerInput: false,  // a key, a click or a touch has come (sound may start)
    musicFailed: false,
    touch: {
      seen: false,
      controls: 0,       // what the screen shown has use for (TouchControl bits)
      stick: null,       // {id, x0, y0, x, y}: the finger walking
      pointer: null,     // the finger that is the pointer
      held: {},          // finger -> the pad button it holds
    },

    notes: function() { return Module['ghNotes']; },

    // A point on the page in back-buffer pixels.
    gamePoint: function(clientX, clientY) {
      var r = GH.canvas.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0) return null;
      return [Math.floor((clientX - r.left) * 320 / r.width), Math.floor((clientY - r.top) * 240 / r.height)];
    },

    pointer: function(e) {
      var p = GH.gamePoint(e.clientX, e.clientY);
      if (p) _gh_web_pointer(GH.backend, p[0], p[1]);
    },

    key: function(e, down) {
      if (down) GH.playerPressed();
      // With Ctrl or Meta held a key is the browser's (Ctrl+R, Ctrl+−, Ctrl+F):
      // the game never sees it pressed. A key let go always reaches it.
      if (down && (e.ctrlKey || e.metaKey)) return;
      var sp = stackSave();
      var read = _gh_web_key(GH.backend, allocateUTF8OnStack(e.code || ''), down ? 1 : 0);
      stackRestore(sp);
      // The keys the game reads are the game's: Space does not scroll, F1
      // opens no help, F11 is the game's own full screen. Every other key,
      // and any with Alt held, keeps what the browser does with it.
      if (read && !e.altKey) e.preventDefault();
    },

    playerPressed: function() {
      GH.playerInput = true;
      GH.unlockAudio();
    },

    // ---- touch: a stick under the left thumb, buttons, and the picture as the pointer ----
    // The pad buttons the touch buttons stand for (the pad mapping's own).
    kTouchButtons: {slide: 0, back: 1, status: 3, bag: 4, pause: 6},  // A, B, Y, Back, Start
    kControlBits: {stick: 1, slide: 2, bag: 4, status: 8, pause: 16, back: 32},
    kStickReach: 44,  // CSS pixels from the stick's middle to full tilt

    touchLayer: function() { return document.getElementById('touch'); },

    showTouchControls: function() {
      var layer = GH.touchLayer();
      if (!layer || !GH.touch.seen) return;
      layer.hidden = false;
      layer.querySelectorAll('[data-control]').forEach(function(el) {
        var on = (GH.touch.controls & GH.kControlBits[el.dataset.control]) !== 0;
        if (el.hidden === !on) return;
        el.hidden = !on;
        if (!on) GH.releaseControl(el);
      });
    },

    // A control that goes away lets go of what a finger held on it.
    releaseControl: function(el) {
      var t = GH.touch;
      if (el.dataset.control === 'stick' && t.stick) {
        t.stick = null;
        GH.drawStick();
      }
      for (var id in t.held) {
        if (t.held[id].el === el) {
          el.classList.remove('held');
          delete t.held[id];
        }
      }
      GH.sendTouchPad();
    },

    sendTouchPad: function() {
      var t = GH.touch, x = 0, y = 0, buttons = 0;
      if (t.stick) {
        var dx = t.stick.x - t.stick.x0, dy = t.stick.y - t.stick.y0;
        var length = Math.sqrt(dx * dx + dy * dy);
        var reach = Math.max(length, GH.kStickReach);
        x = Math.round(dx / reach * 1000);
        y = Math.round(dy / reach * 1000);
      }
      for (var id in t.held) buttons |= 1 << t.held[id].button;
      if (GH.backend) _gh_web_touch_pad(GH.backend, x, y, buttons);
    },

    drawStick: function() {
      var base = document.getElementById('stick');
      if (!base) return;
      var s = GH.touch.stick;
      var knob = base.firstElementChild;
      base.classList.toggle('held', !!s);
      if (!s) {
        base.style.left = base.style.top = '';
        knob.style.transform = '';
        return;
      }
      base.style.left = (s.x0 - base.offsetWidth / 2) + 'px';
      base.style.top = (s.y0 - base.offsetHeight / 2) + 'px';
      var dx = s.x - s.x0, dy = s.y - s.y0;
      var length = Math.sqrt(dx * dx + dy * dy), reach = Math.min(length, GH.kStickReach);
      if (length > 0) { dx = dx / length * reach; dy = dy / length * reach; }
      knob.style.transform = 'translate(' + dx + 'px, ' + dy + 'px)';
    },

    touchEvent: function(e, phase) {
      var stage = document.getElementById('stage'), layer = GH.touchLayer();
      var on = function(node) { return node && ((stage && stage.contains(node)) || (layer && layer.contains(node))); };
      var t = GH.touch;
      var mine = false;
      for (var i = 0; i < e.changedTouches.length; ++i) {
        var touch = e.changedTouches[i], id = touch.identifier;
        if (phase === 0) {
          if (!on(touch.target) || !GH.backend) continue;
          mine = true;
          GH.playerPressed();
          var button = touch.target.closest ? touch.target.closest('[data-button]') : null;
          if (button && !button.hidden) {
            t.held[id] = {button: GH.kTouchButtons[button.dataset.button], el: button};
            button.classList.add('held');
          } else if ((t.controls & GH.kControlBits.stick) && !t.stick &&
                     touch.clientX < window.innerWidth / 2) {
            t.stick = {id: id, x0: touch.clientX, y0: touch.clientY, x: touch.clientX, y: touch.clientY};
            GH.drawStick();
          } else if (t.pointer === null) {
            var p = GH.gamePoint(touch.clientX, touch.clientY);
            if (!p) continue;
            t.pointer = id;
            _gh_web_touch_pointer(GH.backend, p[0], p[1], 0);
          }
          continue;
        }
        if (t.stick && t.stick.id === id) {
          mine = true;
          if (phase === 1) { t.stick.x = touch.clientX; t.stick.y = touch.clientY; } else t.stick = null;
          GH.drawStick();
        } else if (t.pointer === id) {
          mine = true;
          var q = GH.gamePoint(touch.clientX, touch.clientY) || [0, 0];
          if (GH.backend) _gh_web_touch_pointer(GH.backend, q[0], q[1], phase);
          if (phase === 2) t.pointer = null;
        } else if (id in t.held) {
          mine = true;
          if (phase === 2) {
            t.held[id].el.classList.remove('held');
            delete t.held[id];
          }
        }
      }
      if (!mine) return;
      // No scrolling, no zoom, and no mouse events made up from the touch.
      e.preventDefault();
      GH.sendTouchPad();
      if (!t.seen) {
        // Only after the touch has found its place on the picture: the
        // picture takes the room of the keyboard's lines.
        t.seen = true;
        if (!document.body.classList.contains('touch')) {
          document.body.classList.add('touch');
          window.dispatchEvent(new Event('resize'));
        }
        GH.showTouchControls();
      }
    },

    // Sounds made on the player's machine come from a worker (synth.js), so
    // no frame waits for them; each is asked for once.
    make: function(sound) {
      if (!GH.audio || sound in GH.made) return;
      GH.made[sound] = null;
      if (!GH.worker) {
        try {
          GH.worker = new Worker(locateFile('synth.js'));
        } catch (e) {
          GH.musicLost(e.message);
          return;
        }
        GH.worker.onerror = function(e) {
          e.preventDefault();
          GH.musicLost(e.message || 'synth.js did not load');
        };
        GH.worker.onmessage = function(e) {
          var id = e.data.id;
          if (!GH.audio) return;  // the game has ended meanwhile
          GH.audio.decodeAudioData(e.data.wave).then(function(buffer) {
            GH.made[id] = buffer;
            for (var b in GH.buffers)
              if (GH.buffers[b].made === id) GH.filled(Number(b), buffer);
          }, function() {
            GH.musicLost('sound ' + id + ' came out unreadable');
          });
        };
      }
      GH.worker.postMessage({id: sound});
    },

    // Said once: the music is made on the player's machine, and this time it
    // cannot be.
    musicLost: function(why) {
      console.warn('gloamhold: the music could not be made: ' + why);
      if (GH.musicFailed) return;
      GH.musicFailed = true;
      GH.notes().say('music', '音楽を作れません The music could not be made (' + why +
                     '): the game plays on without it. Reloading the page may bring it back.');
    },

    // A buffer's sound is there: the channels waiting for it start.
    filled: function(id, buffer) {
      var entry = GH.buffers[id];
      if (!entry) return;
      entry.buffer = buffer;
      for (var channel in GH.channels)
        if (GH.channels[channel].id === id) GH.startChannel(channel);
    },

    // Browsers start sound only after the player has pressed or clicked; a
    // game controller's press does not count.
    unlockAudio: function() {
      if (GH.audio && GH.audio.state !== 'running') GH.audio.resume().catch(function() {});
    },

    // A player on a controller alone is told what lets the sound start.
    padPressed: function() {
      if (GH.playerInput || !GH.audio || GH.audio.state === 'running') return;
      GH.notes().say('sound', '音を出すには キーを押すか タップしてください — press a key or tap for sound');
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
        // How many of the sounds made on the player's machine are there.
        madeSounds: function() {
          return Object.keys(GH.made).filter(function(id) { return GH.made[id]; }).length;
        },
        // Resolves once no write to the browser's storage is under way.
        stored: function() { return Module['ghStorage'].settled(); },
        // The player's own victory music, where the game looks for "Sor.wav".
        setVictoryMusic: function(bytes) {
          FS.writeFile('/data/Sor.wav', bytes);
          Module['ghStorage'].flush();
        },
      };
    },

    listen: function() {
      window.addEventListener('keydown', function(e) { GH.key(e, true); });
      window.addEventListener('keyup', function(e) { GH.key(e, false); });
      document.addEventListener('mousemove', GH.pointer);
      GH.canvas.addEventListener('mousedown', function(e) {
        GH.playerPressed();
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
      var touchOptions = {passive: false};
      document.addEventListener('touchstart', function(e) { GH.touchEvent(e, 0); }, touchOptions);
      document.addEventListener('touchmove', function(e) { GH.touchEvent(e, 1); }, touchOptions);
      document.addEventListener('touchend', function(e) { GH.touchEvent(e, 2); }, touchOptions);
      document.addEventListener('touchcancel', function(e) { GH.touchEvent(e, 2); }, touchOptions);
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
      GH.audio.addEventListener('statechange', function() {
        if (GH.audio && GH.audio.state === 'running') GH.notes().say('sound', '');
      });
    }
    GH.listen();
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
      var loading = document.getElementById('loading');
      if (loading) loading.hidden = true;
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
      for (var p = 0; p < n; ++p) if (pad.buttons[p].pressed) GH.padPressed();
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
  gh_page_storage_flush: function() { Module['ghStorage'].flush(); },

  gh_page_message__deps: ['$GH'],
  gh_page_message: function(text) {
    GH.notes().say('game', UTF8ToString(text));
    GH.ended = true;
  },

  gh_page_controls__deps: ['$GH'],
  gh_page_controls: function(controls) {
    if (GH.touch.controls === controls) return;
    GH.touch.controls = controls;
    GH.showTouchControls();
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
