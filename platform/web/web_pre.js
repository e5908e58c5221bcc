// The page side of the browser program, run inside the module before main:
// - mounts /save from IndexedDB (IDBFS) and holds main back until the saved files are read;
// - Module.zvSyncSaves(): writes /save back to IndexedDB (asked for by save_sync.cpp after each
//   change, and here when the page is hidden or closed); one sync at a time, a request made
//   during one runs once more after it;
// - resumes the sound on the first touch, click or key (browsers start it suspended);
// - turns the browser's back action into the game's back key (zv_web_back).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('zv-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('zorvane: the saved progress could not be read: ' + err);
    removeRunDependency('zv-saves');
  });
});

(function () {
  var syncing = false, again = false;
  Module.zvSyncState = function () { return {syncing: syncing, pending: again}; };
  Module.zvSyncSaves = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('zorvane: the progress could not be saved: ' + err);
      if (again) { again = false; Module.zvSyncSaves(); }
      else if (Module.zvSynced) Module.zvSynced();
    });
  };
  var flush = function () { if (typeof FS !== 'undefined' && FS.syncfs) Module.zvSyncSaves(); };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);

  var unlock = function () {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (!ctx || ctx.state !== 'running') return;  // not made yet, or still waking: try again
    ['touchend', 'pointerdown', 'keydown'].forEach(function (t) { window.removeEventListener(t, unlock, true); });
  };
  ['touchend', 'pointerdown', 'keydown'].forEach(function (t) { window.addEventListener(t, unlock, true); });

  // One history entry of our own: going back lands on it again and tells the game instead of
  // leaving the page.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    var status = document.getElementById('status');
    if (status && status.textContent.indexOf('The game cannot start') !== 0) status.textContent = '';
    history.pushState({zorvane: true}, '');
    window.addEventListener('popstate', function () {
      if (Module._zv_web_back) Module._zv_web_back();
      history.pushState({zorvane: true}, '');
    });
  });
})();
