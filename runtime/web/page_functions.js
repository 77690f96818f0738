// Page-side functions of the web runtime: an HTTP request that writes its
// result into named UI strings, a JSON lookup, opening a link and the notice
// that memory ran out. Texts cross into the module through heap buffers.
mergeInto(LibraryManager.library, {
  zelvo_js_fetch_advanced__deps: ['$zelvoSetNamedString', '$zelvoStatusText'],
  zelvo_js_fetch_advanced: function(methodPtr, urlPtr, headersPtr, authPtr, bodyPtr, timeout, keyPtr, statusPtr) {
    var text = function(p) { return p ? UTF8ToString(p) : ''; };
    var method = methodPtr ? text(methodPtr).toUpperCase() : 'GET';
    var url = text(urlPtr);
    var headersText = text(headersPtr);
    var auth = text(authPtr);
    var body = text(bodyPtr);
    var key = text(keyPtr);
    var statusKey = text(statusPtr);
    if (!(timeout > 0)) timeout = 0;
    var headers = {'Accept': 'application/json, text/plain, */*'};
    if (headersText) {
      try {
        var parsed = JSON.parse(headersText);
        for (var name in parsed) headers[name] = String(parsed[name]);
      } catch (e) {
        headersText.split('\n').forEach(function(line) {
          var colon = line.indexOf(':');
          if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
        });
      }
    }
    if (auth) headers['Authorization'] = auth;
    var options = {method: method, headers: headers};
    if (body) {
      options.body = body;
      var hasType = Object.keys(headers).some(function(h) { return h.toLowerCase() === 'content-type'; });
      if (!hasType) headers['Content-Type'] = 'application/json';
    }
    var timedOut = false;
    var timer = null;
    if (timeout > 0 && typeof AbortController != 'undefined') {
      var controller = new AbortController();
      options.signal = controller.signal;
      timer = setTimeout(function() { timedOut = true; controller.abort(); }, timeout);
    }
    fetch(url, options).then(function(response) {
      return response.text().then(function(responseText) {
        if (timer) clearTimeout(timer);
        try { responseText = JSON.stringify(JSON.parse(responseText), null, 2); } catch (e) {}
        var status = zelvoStatusText(response.status);
        zelvoSetNamedString(key, responseText);
        zelvoSetNamedString(statusKey, status);
        console.log('✅ [ஸெல்வோ REST API] ' + method + ' (' + status + '):', url);
      });
    }).catch(function(error) {
      if (timer) clearTimeout(timer);
      var description;
      if (timedOut) {
        description = 'காலாவதியானது (Request Timeout: >' + timeout + 'ms)';
        zelvoSetNamedString(key, description);
        zelvoSetNamedString(statusKey, '408 காலாவதி');
      } else {
        description = 'பிழை: ' + (error && error.message ? error.message : String(error));
        zelvoSetNamedString(key, description);
        zelvoSetNamedString(statusKey, 'இணைப்பு பிழை');
      }
      console.error('❌ [ஸெல்வோ REST API] ' + method + ' பிழை:', description);
    });
  },

  $zelvoStatusText: function(status) {
    var texts = {
      200: '200 சரி (OK)',
      201: '201 உருவாக்கப்பட்டது (Created)',
      204: '204 உள்ளடக்கமில்லை (No Content)',
      400: '400 தவறான கோரிக்கை (Bad Request)',
      401: '401 அங்கீகாரமில்லை (Unauthorized)',
      403: '403 அனுமதியில்லை (Forbidden)',
      404: '404 முகவரி இல்லை (Not Found)',
      408: '408 காலாவதியானது (Request Timeout)',
      500: '500 சர்வர் பிழை (Internal Server Error)',
      502: '502 தவறான நுழைவாயில் (Bad Gateway)',
      503: '503 சேவை இயங்கவில்லை (Service Unavailable)'
    };
    if (texts[status]) return texts[status];
    return status + (status >= 200 && status <= 299 ? ' வெற்றி' : ' பிழை');
  },

  // A text of any length crosses into the module through the C library's
  // memory, never the stack; 0 when memory ran out (the page says so).
  $zelvoHeapText__deps: ['zelvo_js_out_of_memory'],
  $zelvoHeapText: function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    if (!copy) {
      _zelvo_js_out_of_memory();
      return 0;
    }
    stringToUTF8(text, copy, size);
    return copy;
  },

  // Also what a text field writes on every change.
  $zelvoSetNamedString__deps: ['$zelvoHeapText'],
  $zelvoSetNamedString: function(key, value) {
    if (!key) return;
    var keyCopy = zelvoHeapText(key);
    var valueCopy = keyCopy ? zelvoHeapText(String(value)) : 0;
    try {
      if (valueCopy) Module['_zelvo_ui_set_named_str'](keyCopy, valueCopy);
    } catch (e) {
      console.warn('UI update warning:', e);
    } finally {
      _free(keyCopy);
      _free(valueCopy);
    }
  },

  // Over the canvas and in the console; the frames stop.
  zelvo_js_out_of_memory: function() {
    var message = '🚨 நினைவகம் போதவில்லை (Out of Memory)!';
    console.error(message);
    if (typeof Browser == 'object' && Browser.mainLoop) Browser.mainLoop.pause();
    if (document.getElementById('zelvo-out-of-memory')) return;
    var box = document.createElement('div');
    box.id = 'zelvo-out-of-memory';
    box.setAttribute('role', 'alert');
    box.textContent = message + ' இந்தப் பக்கம் நிறுத்தப்பட்டது; மீண்டும் ஏற்றவும் (reload).';
    var s = box.style;
    s.position = 'fixed'; s.left = '50%'; s.top = '40%'; s.transform = 'translate(-50%, -50%)';
    s.zIndex = '10000'; s.maxWidth = '80vw'; s.padding = '20px 28px'; s.borderRadius = '12px';
    s.background = '#7F1D1D'; s.color = '#FFFFFF'; s.border = '2px solid #FCA5A5';
    s.font = '600 18px "Noto Sans Tamil", Arial, sans-serif'; s.textAlign = 'center';
    s.boxShadow = '0 10px 30px rgba(0, 0, 0, 0.6)';
    document.body.appendChild(box);
  },

  zelvo_js_json_get__deps: ['$zelvoHeapText'],
  zelvo_js_json_get: function(jsonPtr, pathPtr) {
    var result = '';
    try {
      var json = jsonPtr ? UTF8ToString(jsonPtr) : '';
      var path = pathPtr ? UTF8ToString(pathPtr) : '';
      if (json && path) {
        var keys = path.replace(/\[(\w+)\]/g, '.$1').replace(/^\./, '').split('.');
        var value = JSON.parse(json);
        for (var i = 0; i < keys.length; i++) {
          if (value !== null && typeof value == 'object' && Object.prototype.hasOwnProperty.call(value, keys[i])) {
            value = value[keys[i]];
          } else {
            value = undefined;
            break;
          }
        }
        if (value === null || value === undefined) result = '';
        else if (typeof value == 'object') result = JSON.stringify(value);
        else result = String(value);
      }
    } catch (e) {
      result = '';
    }
    return zelvoHeapText(result);
  },

  // Only web and mail links open: a javascript: or data: address given by a
  // program's data must not run in the page.
  zelvo_js_open_url: function(urlPtr, newTab) {
    try {
      if (!urlPtr) return;
      var url = UTF8ToString(urlPtr);
      if (!url) return;
      var target = new URL(url, window.location.href);
      if (['http:', 'https:', 'mailto:'].indexOf(target.protocol) < 0) {
        console.error('❌ [ஸெல்வோ URL திறத்தல் பிழை]:', 'unsupported address ' + url);
        return;
      }
      if (newTab) window.open(target.href, '_blank', 'noopener');
      else window.open(target.href, '_self');
    } catch (e) {
      console.error('❌ [ஸெல்வோ URL திறத்தல் பிழை]:', e);
    }
  },
});
