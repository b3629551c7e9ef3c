// The user's files live in the browser's IndexedDB, mounted before the program starts and read
// in full, so that the program finds them as on a disk. A file that takes its final name (a
// save is written beside and then renamed) is sent on to IndexedDB at once; the end of the
// program waits for the last of it (web.cpp).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  const folder = '/dama';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('dama-storage');
  FS.syncfs(true, function () { removeRunDependency('dama-storage'); });

  let busy = false, again = false;
  function store() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function () {
      busy = false;
      if (again) { again = false; store(); }
    });
  }
  const rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (to.startsWith(folder + '/')) store();
  };
});
