// Starts a program of the platform on its page: fetches the files it reads into its folder,
// puts the platform root on the browser's IndexedDB (so that settings survive a reload: a
// file the program syncs, as the profile functions do, is stored at once, everything else
// when the program ends or the page goes away),
// hands it the page's command line, opens the pages of the programs it starts and says so
// when it has ended.
//
// The page's query is the program's command line ("winhelp.html?TERLIX.HLP 100"). A query
// that begins with script=FILE&, or is only script=FILE, runs the script FILE beside the page
// (the commands of a scripted run); Vandomar.run(lines) runs script lines from JavaScript and
// resolves with what they printed.
var Vandomar = (function() {
  'use strict';

  var home = '/vandomar';         // the program's folder: its files, the fonts
  var root = '/vandomar-root';    // the platform root, kept in IndexedDB
  var pages = {terlix: 'index.html', winhelp: 'winhelp.html'};
  // The characters of 0x80-0x9F in Windows-1252, the programs' character set; the rest of it
  // is Latin-1.
  var high1252 = '\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039' +
                 '\u0152\u008d\u017d\u008f\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014' +
                 '\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178';
  var self = {module: null, ended: false, exitCode: null, firstFrameMs: 0, output: [], errors: []};

  // Blanks separate words; double quotes group blanks into a word and are dropped.
  function splitCommandLine(text) {
    var words = [], word = '', inWord = false, quoted = false;
    for (var i = 0; i < text.length; ++i) {
      var c = text[i];
      if (c === '"') { quoted = !quoted; inWord = true; continue; }
      if (!quoted && (c === ' ' || c === '\t')) {
        if (inWord) words.push(word);
        word = '';
        inWord = false;
        continue;
      }
      word += c;
      inWord = true;
    }
    if (inWord) words.push(word);
    return words;
  }

  function pageQuery() {
    var query = decodeURIComponent(location.search.replace(/^\?/, '').replace(/\+/g, ' '));
    var script = null;
    var match = /^script=([^&]*)(&|$)/.exec(query);
    if (match) {
      script = match[1];
      query = query.slice(match[0].length);
    }
    return {script: script, words: splitCommandLine(query)};
  }

  // What the program writes, byte by byte, as lines of text: `put(line)` for each.
  function lineWriter(put) {
    var line = '';
    return function(byte) {
      if (byte === null || byte === 10) {
        if (byte === 10 || line) put(line);
        line = '';
        return;
      }
      if (byte < 0) byte += 256;
      line += byte >= 0x80 && byte < 0xA0 ? high1252[byte - 0x80] : String.fromCharCode(byte);
    };
  }

  function status(text) {
    var element = document.getElementById('vandomar-status');
    if (!element) return;
    element.textContent = text;
    element.style.display = text ? 'block' : 'none';
  }

  function ended(title, message) {
    if (self.ended) return;
    self.ended = true;
    persist();
    status('');
    var page = document.createElement('div');
    page.id = 'vandomar-ended';
    var text = document.createElement('div');
    text.textContent = message || title + ' has ended.';
    var again = document.createElement('button');
    again.textContent = 'Start ' + title + ' again';
    again.addEventListener('click', function() { location.reload(); });
    page.appendChild(text);
    page.appendChild(again);
    document.body.appendChild(page);
    var desktop = document.getElementById('vandomar-desktop');
    if (desktop) desktop.textContent = '';
  }

  // Another program's page: a new tab, or over this page when the browser blocks the tab.
  function openPage(program, commandLine) {
    var page = pages[program];
    if (!page) return false;
    var url = page + (commandLine ? '?' + encodeURIComponent(commandLine) : '');
    var opened = null;
    try { opened = window.open(url, '_blank'); } catch (e) { opened = null; }
    if (opened) return true;
    var overlay = document.getElementById('vandomar-overlay');
    if (overlay) overlay.remove();
    overlay = document.createElement('div');
    overlay.id = 'vandomar-overlay';
    var frame = document.createElement('iframe');
    frame.src = url;
    var close = document.createElement('button');
    close.textContent = 'Close';
    close.addEventListener('click', function() { overlay.remove(); });
    overlay.appendChild(close);
    overlay.appendChild(frame);
    document.body.appendChild(overlay);
    return true;
  }

  var kept = Promise.resolve();

  function persist() {
    var module = self.module;
    if (!module || !module.FS) return kept;
    kept = new Promise(function(resolve) {
      module.FS.syncfs(false, function(error) {
        if (error) console.error('the settings could not be kept: ' + error);
        resolve();
      });
    });
    return kept;
  }

  // What the page fetched as it started: the compiled wasm (a promise), the names of the
  // files and faces, and name -> promise of the bytes.
  var ahead = {wasm: null, files: [], fonts: [], glyphs: null, bytes: {}, settings: null};

  // The settings' database, opened as the page starts (a browser that has never seen the page
  // creates it, which takes a while), laid out as the module's IndexedDB file system lays it
  // out: version 21, one store of files with an index of their times. Resolves with null where
  // there is no IndexedDB; the file system then says why itself.
  var kSettingsVersion = 21, kSettingsStore = 'FILE_DATA';
  function openSettings() {
    return new Promise(function(resolve) {
      var request;
      try {
        request = indexedDB.open(root, kSettingsVersion);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = function() {
        var db = request.result, transaction = request.transaction;
        var store = db.objectStoreNames.contains(kSettingsStore)
                        ? transaction.objectStore(kSettingsStore)
                        : db.createObjectStore(kSettingsStore);
        if (!store.indexNames.contains('timestamp')) {
          store.createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function(e) {
        e.preventDefault();
        resolve(null);
      };
    });
  }

  function fetchBytes(name) {
    return fetch(name).then(function(response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    });
  }

  function fetchAheadOnce(name) {
    if (!ahead.bytes[name]) ahead.bytes[name] = fetchBytes(name);
    return ahead.bytes[name];
  }

  // Starts everything the program needs before its first frame, at once and side by side:
  // its wasm, compiled as it arrives, the files it reads and the faces it draws with. The
  // program's script loads meanwhile; nothing waits for anything else.
  self.fetchAhead = function(options) {
    var wasm = options.program + '.wasm';
    ahead.wasm = fetch(wasm).then(function(response) {
      if (!response.ok) throw new Error(wasm + ': ' + response.status + ' ' + response.statusText);
      // A server that does not call the file application/wasm still serves it whole.
      var copy = response.clone();
      return WebAssembly.compileStreaming(response).catch(function() {
        return copy.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
      });
    });
    ahead.wasm.catch(function() {});  // said when the program asks for it
    ahead.files = options.files || [];
    ahead.fonts = (options.fonts || []).map(function(font) { return 'fonts/' + font; });
    ahead.glyphs = options.glyphs || null;
    ahead.files.concat(ahead.fonts, ahead.glyphs ? [ahead.glyphs] : []).forEach(fetchAheadOnce);
    ahead.settings = openSettings();
  };

  function fetchInto(module, name, path) {
    module.addRunDependency('file ' + name);
    fetchAheadOnce(name).then(function(bytes) {
      module.FS.writeFile(path, new Uint8Array(bytes));
      module.removeRunDependency('file ' + name);
    }).catch(function(error) {
      ended(self.title, 'The file ' + name + ' could not be loaded (' + error.message + ').');
    });
  }

  // The module compiled while the script loaded, instantiated with the imports it asks for.
  function instantiateAhead(imports, receive) {
    ahead.wasm.then(function(compiled) {
      return WebAssembly.instantiate(compiled, imports).then(function(instance) {
        receive(instance, compiled);
      });
    }).catch(function(error) {
      ended(self.title, self.title + ' could not be loaded (' + error.message + ').');
    });
    return {};
  }

  // The note the page keeps beside the database, in the browser's local storage: "yes" once
  // the database holds a file other than the glyph cache. Without it a program starts at once,
  // before the database has opened (which takes a while in a browser that has never seen the
  // page). The glyph cache needs no wait: the program's writes of it merge with the file as it
  // is then, and the one the database holds replaces the one the site ships as it is read in.
  var kStoredNote = root + ' holds files';
  var kGlyphCache = root + '/cache/glyphs';
  var shippedGlyphsTime = null;  // the shipped glyph cache's time, while it is the one there

  // True or false as the note says; null where the page may keep no note.
  function storedNote() {
    try {
      return localStorage.getItem(kStoredNote) === 'yes';
    } catch (e) {
      return null;
    }
  }

  // Whether the folder holds a file other than the glyph cache, in it or below.
  function holdsFiles(FS, path) {
    return FS.readdir(path).some(function(name) {
      var file = path + '/' + name;
      if (name === '.' || name === '..' || file === kGlyphCache) return false;
      var mode = FS.stat(file).mode;
      return FS.isFile(mode) || (FS.isDir(mode) && holdsFiles(FS, file));
    });
  }

  function shippedGlyphsThere(FS) {
    var there = FS.analyzePath(kGlyphCache);
    return shippedGlyphsTime !== null && there.exists &&
           there.object.timestamp === shippedGlyphsTime;
  }

  // Called when the database and the platform root have just been made the same.
  function noteStored(FS) {
    try {
      if (holdsFiles(FS, root)) localStorage.setItem(kStoredNote, 'yes');
      else localStorage.removeItem(kStoredNote);
    } catch (e) {
      // A page that may keep no note reads the database before every start.
    }
  }

  // The file system takes the database opened ahead when it is the one it would open.
  function adoptDatabase(IDBFS, db) {
    if (db && IDBFS.DB_VERSION === kSettingsVersion && IDBFS.DB_STORE_NAME === kSettingsStore &&
        !IDBFS.dbs[root]) {
      IDBFS.dbs[root] = db;
    } else if (db) {
      db.close();
    }
  }

  // Copies into the platform root what the database holds and the root does not: everything
  // the program has written since it started stays as it is, but for the glyph cache the site
  // ships. On a first visit the database is empty; it holds files when the note was lost and
  // the database kept, or only the glyph cache.
  function mergeStored(FS, IDBFS, mount, callback) {
    IDBFS.getLocalSet(mount, function(error, local) {
      if (error) return callback(error);
      IDBFS.getRemoteSet(mount, function(error, remote) {
        if (error) return callback(error);
        var missing = {type: 'remote', db: remote.db, entries: {}};
        Object.keys(remote.entries).forEach(function(path) {
          if (!local.entries[path] || (path === kGlyphCache && shippedGlyphsThere(FS))) {
            missing.entries[path] = remote.entries[path];
          }
        });
        IDBFS.reconcile(missing, {type: 'local', entries: {}}, callback);
      });
    });
  }

  // The glyph cache the site ships (made from the program as the site was built) goes where
  // the program keeps its own when the platform root holds none, before main: the program
  // then draws its first frames without FreeType. `read` resolves when the database has been
  // read into the root, or is null when main does not wait for it.
  function shipGlyphs(module, read) {
    var FS = module.FS, name = ahead.glyphs;
    if (!name) return;
    module.addRunDependency('glyphs');
    Promise.all([fetchAheadOnce(name), read]).then(function(got) {
      if (!FS.analyzePath(kGlyphCache).exists) {
        FS.mkdirTree(root + '/cache');
        FS.writeFile(kGlyphCache, new Uint8Array(got[0]));
        shippedGlyphsTime = FS.analyzePath(kGlyphCache).object.timestamp;
      }
    }).catch(function(error) {
      console.warn('the glyph cache ' + name + ' could not be loaded (' + error.message + ')');
    }).then(function() { module.removeRunDependency('glyphs'); });
  }

  // Reads the database into the platform root: before main when the note says it holds files
  // (or there is no note to go by), alongside main when it says not. Every store, the
  // program's own (fsync) and the page's, waits until the database has been read, so that
  // none replaces what the database holds with less, and notes what the database holds.
  function readSettings(module, mount) {
    var FS = module.FS, IDBFS = module.IDBFS, syncfs = IDBFS.syncfs;
    var before = storedNote() !== false;
    if (before) module.addRunDependency('settings');
    var read = ahead.settings.then(function(db) {
      adoptDatabase(IDBFS, db);
      return new Promise(function(resolve) {
        var done = function(error) {
          if (error) console.error('the settings kept before could not be read: ' + error);
          else noteStored(FS);
          resolve();
        };
        if (before) syncfs(mount, true, done);
        else mergeStored(FS, IDBFS, mount, done);
      });
    });
    IDBFS.syncfs = function(mount, populate, callback) {
      read.then(function() {
        syncfs(mount, populate, function(error) {
          if (!error) noteStored(FS);
          callback(error);
        });
      });
    };
    self.settingsRead = read;
    shipGlyphs(module, before ? read : null);
    read.then(function() {
      if (before) module.removeRunDependency('settings');
      // What the program wrote before the database was open is stored now.
      else if (holdsFiles(FS, root)) persist();
    });
  }

  function prepare(module, options, script) {
    var FS = module.FS;
    FS.mkdir(home);
    FS.mkdir(home + '/fonts');
    FS.chdir(home);
    FS.mkdir(root);
    var mount = FS.mount(module.IDBFS, {}, root).mount;
    module.ENV.WIN_ROOT = root;
    module.ENV.WIN_FONT_DIR = home + '/fonts';
    readSettings(module, mount);
    ahead.files.concat(ahead.fonts).forEach(function(name) {
      fetchInto(module, name, home + '/' + name);
    });
    if (script) fetchInto(module, script, home + '/' + script.replace(/.*\//, ''));
  }

  self.start = function(options) {
    var query = pageQuery();
    self.title = options.title;
    if (!ahead.wasm) self.fetchAhead(options);
    var module = {
      arguments: query.words,
      stdout: lineWriter(function(text) {
        self.output.push(text);
        console.log(text);
      }),
      stderr: lineWriter(function(text) {
        self.errors.push(text);
        console.error(text);
      }),
      preRun: [function() { prepare(module, options, query.script); }],
      onExit: function(code) {
        self.exitCode = code;
        if (module.abandonRequests) {
          module.abandonRequests('the program ended with code ' + code +
                                 (self.errors.length ? ': ' + self.errors[self.errors.length - 1] : ''));
        }
        ended(options.title);
      },
      onAbort: function(what) { ended(options.title, options.title + ' has stopped: ' + what); },
      onFirstFrame: function(ms, pictures) {
        self.firstFrameMs = ms;
        self.firstFrame = pictures;
        status('');
      },
      openProgramPage: openPage,
      instantiateWasm: instantiateAhead,
    };
    if (query.script) {
      module.preRun.push(function() {
        module.ENV.WIN_SCRIPT = home + '/' + query.script.replace(/.*\//, '');
      });
    }
    window.addEventListener('pagehide', persist);
    options.factory(module).then(function(instance) { self.module = instance; });
    self.module = module;
  };

  // Runs script lines (the commands of a headless run) when the program next waits; resolves
  // with the lines they printed. A line that fails ends the program, as in a headless run, and
  // the promise is rejected with the message.
  self.run = function(lines) {
    var start = self.output.length;
    return self.module.request(3, [].concat(lines).join('\n') + '\n').then(function() {
      return self.output.slice(start);
    });
  };

  // A setting in WIN.INI, through the platform's profile functions: promises, kept once the
  // program has served them.
  self.writeSetting = function(section, key, value) {
    return self.module.request(1, [section, key, value].join('\n'));
  };
  self.readSetting = function(section, key) {
    return self.module.request(2, [section, key].join('\n'));
  };
  // Resolves when what the program has written is in IndexedDB.
  self.persisted = function() { return persist(); };
  // Resolves when what IndexedDB held is in the platform root (set as the program starts).
  self.settingsRead = null;

  self.splitCommandLine = splitCommandLine;
  return self;
})();
