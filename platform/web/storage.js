// The user's files live in the browser's IndexedDB, mounted before the program starts and read
// in full, so that the program finds them as on a disk. A file that takes its final name (a
// save is written beside and then renamed) is sent on to IndexedDB at once, and the page is
// told (Module.onSaved); the end of the program waits for the last of it (web.cpp). Without
// IndexedDB the folder is only in memory and the page is told that nothing is kept.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  const folder = '/dama', storeName = 'FILE_DATA';
  const told = what => { if (Module.onStorage) Module.onStorage(what); };
  FS.mkdir(folder);
  let indexedDB = null;
  try {
    indexedDB = window.indexedDB || null;
  } catch (e) { /* a browser that forbids it is one without it */ }
  if (!indexedDB) {
    Module.storageless = true;
    told('none');
    return;
  }

  // An entry as IndexedDB keeps it, made whole: a time stamp that is not a date becomes one, a
  // file's bytes a Uint8Array. null for what is neither a folder nor a file with bytes.
  function mended(entry) {
    if (!entry || typeof entry !== 'object' || typeof entry.mode !== 'number') return null;
    const isFile = FS.isFile(entry.mode);
    if (!isFile && !FS.isDir(entry.mode)) return null;
    let contents = entry.contents;
    if (isFile) {
      if (contents instanceof ArrayBuffer) contents = new Uint8Array(contents);
      else if (ArrayBuffer.isView(contents) && !(contents instanceof Uint8Array))
        contents = new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
      else if (Array.isArray(contents) && contents.every(b => Number.isInteger(b) && b >= 0 && b < 256))
        contents = Uint8Array.from(contents);
      if (!(contents instanceof Uint8Array)) return null;
    }
    const stamp = entry.timestamp;
    const valid = stamp instanceof Date && !isNaN(stamp.getTime());
    if (valid && contents === entry.contents) return entry;
    let timestamp = new Date();
    if (!valid && (typeof stamp === 'number' || typeof stamp === 'string') && !isNaN(new Date(stamp).getTime()))
      timestamp = new Date(stamp);
    else if (valid)
      timestamp = stamp;
    return isFile ? {timestamp, mode: entry.mode, contents} : {timestamp, mode: entry.mode};
  }

  // Every entry of the store looked at before the file system reads it, which would stop at
  // the first one that is not of its shape. done(lost) says whether any had to go.
  function mendStore(done) {
    let request;
    try {
      request = indexedDB.open(folder);
    } catch (e) {
      done(false);
      return;
    }
    request.onerror = () => done(false);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(storeName)) {
        db.close();
        done(false);
        return;
      }
      let lost = false;
      const transaction = db.transaction([storeName], 'readwrite');
      transaction.objectStore(storeName).openCursor().onsuccess = event => {
        const cursor = event.target.result;
        if (!cursor) return;
        const entry = typeof cursor.key === 'string' ? mended(cursor.value) : null;
        if (!entry) {
          cursor.delete();
          lost = true;
        } else if (entry !== cursor.value) {
          cursor.update(entry);
        }
        cursor.continue();
      };
      transaction.oncomplete = () => { db.close(); done(lost); };
      transaction.onabort = () => { db.close(); done(false); };
    };
  }

  FS.mount(IDBFS, {}, folder);
  addRunDependency('dama-storage');
  mendStore(function (lost) {
    FS.syncfs(true, function (error) {
      if (error) {
        Module.storageless = true;
        told('none');
      } else if (lost) {
        told('mended');
      }
      removeRunDependency('dama-storage');
    });
  });

  let busy = false, again = false;
  function store() {
    if (Module.storageless) return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) told('failed');
      if (again) { again = false; store(); }
    });
  }
  const rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (!to.startsWith(folder + '/')) return;
    store();
    if (Module.onSaved && to.endsWith('.DAT')) Module.onSaved();
  };
});
