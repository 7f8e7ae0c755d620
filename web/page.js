// Runs before the game in the page (emcc --pre-js): its command line, the saved data folder,
// the loading bar, and the page's own problems.
var velmoraUi = typeof velmoraPage === 'object' ? velmoraPage : {
  progress: function () {}, started: function () {}, problem: function (t) { console.error(t); }
};

(function () {
  var query = new URLSearchParams(location.search);
  // The account server answers on the page's own origin (./velmora web --serve).
  var args = ['--data-dir', '/data', '--account-url', location.origin];
  var lang = query.get('lang');
  if (lang === 'vi' || lang === 'en') args.push('--lang', lang);
  Module['arguments'] = args;
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof velmoraPage === 'object' && !velmoraPage.ok) {
    addRunDependency('velmora-unsupported');  // the page says why; the game never starts
    return;
  }
  // The data folder lives in the browser's database; read it in before the game starts.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('velmora-data');
  FS.syncfs(true, function (error) {
    if (error) {
      // Writing the folder back now would replace what the browser holds with nothing.
      velmoraKeep.broken = true;
      console.error('velmora: the saved data could not be read, nothing will be written over it: ' + error);
    }
    removeRunDependency('velmora-data');
  });
});

// One write of the data folder at a time; calls made meanwhile become one more write.
var velmoraKeep = { running: false, again: false, broken: false };
Module['velmoraKeepData'] = function () {
  if (velmoraKeep.broken) return;
  if (velmoraKeep.running) { velmoraKeep.again = true; return; }
  velmoraKeep.running = true;
  FS.syncfs(false, function (error) {
    velmoraKeep.running = false;
    if (error) console.error('velmora: the data could not be kept: ' + error);
    if (velmoraKeep.again) { velmoraKeep.again = false; Module['velmoraKeepData'](); }
    else if (Module['velmoraKept']) Module['velmoraKept']();
  });
};
Module['velmoraIdle'] = function () { return !velmoraKeep.running && !velmoraKeep.again; };

Module['setStatus'] = function (text) {
  // The file packager reports "Downloading data... (done/total)".
  var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
  if (m) velmoraUi.progress(Number(m[1]) / Math.max(1, Number(m[2])),
                            'Đang tải… / Loading… ' + Math.round(Number(m[1]) / 1048576 * 10) / 10 + ' / ' +
                            Math.round(Number(m[2]) / 1048576 * 10) / 10 + ' MB');
  else if (text === '' || text === undefined) velmoraUi.progress(1);
};
Module['monitorRunDependencies'] = function (left) {
  if (left === 0) velmoraUi.progress(1, 'Đang mở trang trại… / Opening the farm…');
};
Module['onRuntimeInitialized'] = function () { velmoraUi.started(); };
Module['onAbort'] = function (what) {
  velmoraUi.problem('Trò chơi đã dừng vì lỗi. / The game stopped on an error: ' + what);
};
Module['canvas'] = document.getElementById('canvas');
Module['print'] = function (text) { console.log(text); };
Module['printErr'] = function (text) { console.warn(text); };

// The phone's keyboard: while a game field has focus the page's hidden field does, and what is
// typed there goes to the game. A computer's keys reach the game through SDL as they are; only
// their text is taken from the field, so nothing arrives twice.
(function () {
  var field = document.getElementById('keyboard');
  if (!field) return;
  var keyHandledBySdl = false;
  field.addEventListener('keydown', function (e) {
    // 229: the key belongs to an input method (a phone's keyboard); the field gets its result.
    keyHandledBySdl = e.keyCode !== 229 && (e.key === 'Backspace' || e.key === 'Enter');
  });
  field.addEventListener('keypress', function (e) { e.stopPropagation(); });
  field.addEventListener('beforeinput', function (e) {
    if (e.inputType === 'deleteContentBackward') {
      if (!keyHandledBySdl) Module['_velmora_page_backspace']();
      e.preventDefault();
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      if (!keyHandledBySdl) Module['_velmora_page_enter']();
      e.preventDefault();
    }
    keyHandledBySdl = false;
  });
  field.addEventListener('input', function () {
    if (field.value) Module['ccall']('velmora_page_text', null, ['string'], [field.value]);
    field.value = '';
  });
  Module['velmoraKeyboard'] = function (on) {
    if (on) { field.value = ''; field.focus({ preventScroll: true }); } else field.blur();
  };
})();
