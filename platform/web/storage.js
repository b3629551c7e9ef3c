// The saved game lives in the browser's IndexedDB, mounted before the program starts and
// read in full, so that the program finds its file as on a disk.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/dama');
  FS.mount(IDBFS, {}, '/dama');
  addRunDependency('dama-storage');
  FS.syncfs(true, function () { removeRunDependency('dama-storage'); });
});
