// What the programs' code asks of the page beyond Emscripten's own library, linked into
// each main module (--js-library) and called from the side modules: work that the browser
// does off the page's frames and hands back through a callback (src/runtime/page_work.h),
// and the frame's changed rectangles put into the canvas (src/render/window_copy_web.cpp).
mergeInto(LibraryManager.library, {
  // Puts the rectangle (x, y, width, height) of the image at `pixels`, RGBA bytes row after
  // row of imageWidth x imageHeight, into the page's canvas where it stands in the image: no
  // pixel is touched here.
  lesson_page_put_canvas_rect: function(pixels, imageWidth, imageHeight, x, y, width, height) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, imageWidth * imageHeight * 4);
    Module['canvas'].getContext('2d').putImageData(new ImageData(bytes, imageWidth, imageHeight), 0, 0,
                                                    x, y, width, height);
  },

  // Compiles and instantiates the module at `path` in the page's file system as dlopen would,
  // but without holding a frame: the browser compiles it on threads of its own. The module
  // is kept where dlopen of the same path finds it, which then only links it. Calls
  // done(context, error): error 0 once it is ready, else why not, valid during the call.
  lesson_page_prepare_module__deps: ['$loadWebAssemblyModule', '$callUserCallback', 'free'],
  lesson_page_prepare_module: function(path, context, done) {
    var name = UTF8ToString(path);
    function finish(error) {
      callUserCallback(function() {
        var text = error ? allocateUTF8(String(error)) : 0;
        {{{ makeDynCall('vii', 'done') }}}(context, text);
        if (text) _free(text);
      });
    }
    var bytes;
    try {
      bytes = FS.readFile(name);
    } catch (e) {
      setTimeout(function() { finish('it cannot be read'); });
      return;
    }
    loadWebAssemblyModule(bytes, { loadAsync: true, nodelete: true }).then(function(module) {
      Module['preloadedWasm'][name] = module;
      finish(null);
    }, finish);
  },

  // The address of the file named `file` beside the page, in full, in memory allocated here
  // that the caller frees.
  lesson_page_address_beside__deps: ['malloc'],
  lesson_page_address_beside: function(file) {
    return allocateUTF8(new URL(UTF8ToString(file), document.baseURI).href);
  },

  // Whether the loader holds a library opened by the name `name`, and, for a library opened
  // from `file`, the same library known by `soname` too, which the modules that need it name.
  lesson_page_loader_holds__deps: ['$LDSO'],
  lesson_page_loader_holds: function(name) {
    return LDSO.loadedLibsByName[UTF8ToString(name)] ? 1 : 0;
  },
  lesson_page_know_by_soname__deps: ['$LDSO'],
  lesson_page_know_by_soname: function(file, soname) {
    LDSO.loadedLibsByName[UTF8ToString(soname)] = LDSO.loadedLibsByName[UTF8ToString(file)];
  },

  // Fetches `url` of the page's origin into memory: with cache 'no-store' when `fresh`, which
  // the service worker lets through to the server, else as the page's own files are fetched.
  // Calls done(context, data, size, error): data, allocated here, is the caller's to free;
  // without it, error says why.
  lesson_page_fetch__deps: ['$callUserCallback', 'malloc', 'free'],
  lesson_page_fetch: function(url, fresh, maxBytes, timeoutMs, context, done) {
    var address = UTF8ToString(url);
    var tooLong = 'the answer is longer than any copy of the library';
    function finish(bytes, error) {
      callUserCallback(function() {
        var data = 0, text = 0;
        if (bytes) {
          data = _malloc(bytes.length || 1);
          HEAPU8.set(bytes, data);
        } else {
          text = allocateUTF8(String(error));
        }
        {{{ makeDynCall('viiii', 'done') }}}(context, data, bytes ? bytes.length : 0, text);
        if (text) _free(text);
      });
    }
    var controller = new AbortController();
    var timer = setTimeout(function() { controller.abort(); }, timeoutMs);
    fetch(address, { cache: fresh ? 'no-store' : 'default', mode: 'same-origin', credentials: 'same-origin',
                     signal: controller.signal })
      .then(function(response) {
        if (!response.ok) throw new Error('the server answers ' + response.status);
        if (+response.headers.get('Content-Length') > maxBytes) throw new Error(tooLong);
        return response.arrayBuffer();
      })
      .then(function(buffer) {
        if (buffer.byteLength > maxBytes) throw new Error(tooLong);
        finish(new Uint8Array(buffer), null);
      })
      .catch(function(error) {
        finish(null, controller.signal.aborted ? 'no answer within ' + timeoutMs + ' ms' : error.message);
      })
      .finally(function() { clearTimeout(timer); });
  },
});
