// The page's lasting copy of the saves (see BrowserStorage.hpp): whole files in localStorage,
// base64, under "skyrush-file:<path>". Runs before the program: the copies go back into its
// file system first.
var SkyrushFiles = {
  prefix: 'skyrush-file:',

  toBase64: function (bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  },

  fromBase64: function (text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  },

  keep: function (path) {
    try {
      if (FS.analyzePath(path).exists) {
        localStorage.setItem(SkyrushFiles.prefix + path, SkyrushFiles.toBase64(FS.readFile(path)));
      } else {
        localStorage.removeItem(SkyrushFiles.prefix + path);
      }
    } catch (e) {
      console.error('Saves: cannot keep ' + path + ' in the browser storage: ' + e);
    }
  },

  restore: function () {
    var storage;
    try {
      storage = window.localStorage;
    } catch (e) {
      console.error('Saves: the browser storage is not available (' + e + '); nothing will be kept');
      return;
    }
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key.indexOf(SkyrushFiles.prefix) !== 0) continue;
      var path = key.substring(SkyrushFiles.prefix.length);
      try {
        FS.mkdirTree(PATH.dirname(path));
        FS.writeFile(path, SkyrushFiles.fromBase64(storage.getItem(key)));
      } catch (e) {
        console.error('Saves: cannot restore ' + path + ': ' + e);
      }
    }
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(SkyrushFiles.restore);
