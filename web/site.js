// The page's part of a program: its options from the page's address, the program's output,
// full screen and sound on the first gesture, the service worker, and a driver run's results
// for whatever drives the page.
//
// Options: index.html?drive=walk.txt&headless&seed=3&fps=24&system-name=Windows. The
// driver's script is fetched from the address `drive` names, or given by whatever drives
// the page as the text `window.lessonDriveScript` before the page loads. A driver run's
// results are left, once the program has ended, in `window.lessonDriverResult`:
// { status, stdout, stderr, files: { name: base64 } }, the files being those that the
// script wrote (its dumps and shots).
'use strict';

(function () {
  const query = new URLSearchParams(location.search);
  const driving = query.has('drive') || typeof window.lessonDriveScript === 'string';
  const args = [];
  if (driving) args.push('--drive', '/drive.txt');
  if (query.has('headless')) args.push('--headless');
  for (const name of ['seed', 'fps', 'system-name'])
    if (query.has(name)) args.push('--' + name, query.get(name));

  const stdout = [], stderr = [];
  const notice = document.getElementById('notice');

  function bytesToBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  // What the script wrote: every file in the folder it runs in.
  function writtenFiles() {
    const files = {};
    for (const name of FS.readdir('/run')) {
      if (name === '.' || name === '..') continue;
      files[name] = bytesToBase64(FS.readFile('/run/' + name));
    }
    return files;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: text => { stdout.push(text); console.log(text); },
    printErr: text => { stderr.push(text); console.warn(text); },
    preRun: [() => {
      // ICU's data for line breaking, in the data package.
      ENV.ICU_DATA = '/icu';
      // The driver's files are written relative to the folder the program runs in.
      FS.mkdir('/run');
      FS.chdir('/run');
      if (!driving) return;
      addRunDependency('drive');
      const script = typeof window.lessonDriveScript === 'string'
        ? Promise.resolve(window.lessonDriveScript)
        : fetch(query.get('drive')).then(response => {
            if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
            return response.text();
          });
      script.then(text => FS.writeFile('/drive.txt', text),
                  error => stderr.push('error: the driver script cannot be fetched: ' + error.message))
        .finally(() => removeRunDependency('drive'));
    }],
    programEnded: status => {
      if (driving) {
        window.lessonDriverResult = { status, stdout: stdout.join('\n'), stderr: stderr.join('\n'), files: writtenFiles() };
        return;
      }
      if (document.fullscreenElement) document.exitFullscreen();
      notice.textContent = 'انتهى الدرس. يمكنك إغلاق هذه الصفحة.';
    },
  };

  // Browsers start sound only after a gesture on the page: the program's audio resumes on the
  // first one.
  function resumeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    window.addEventListener(type, resumeSound, { capture: true });

  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(error => console.warn('no offline copy: ' + error.message));
})();
