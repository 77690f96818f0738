// Page-side functions of the web runtime: an HTTP request that writes its
// result into named UI strings, a JSON lookup and opening a link.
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

  $zelvoSetNamedString: function(key, value) {
    if (!key) return;
    try {
      Module.ccall('zelvo_ui_set_named_str', null, ['string', 'string'], [key, value]);
    } catch (e) {
      console.warn('UI update warning:', e);
    }
  },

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
    var size = lengthBytesUTF8(result) + 1;
    var copy = _malloc(size);
    stringToUTF8(result, copy, size);
    return copy;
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
