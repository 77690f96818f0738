  if (!Module['expectedDataFileDownloads']) Module['expectedDataFileDownloads'] = 0;
  Module['expectedDataFileDownloads']++;
  (() => {
    var isPthread = typeof ENVIRONMENT_IS_PTHREAD != 'undefined' && ENVIRONMENT_IS_PTHREAD;
    var isWasmWorker = typeof ENVIRONMENT_IS_WASM_WORKER != 'undefined' && ENVIRONMENT_IS_WASM_WORKER;
    if (isPthread || isWasmWorker) return;
    async function loadPackage(metadata) {
      var REMOTE_PACKAGE_NAME = 'index.data';
      async function fetchRemotePackage() {
        var response = await fetch(REMOTE_PACKAGE_NAME);
        return await response.arrayBuffer();
      }
      var fetchPromise = fetchRemotePackage();
      async function runWithFS(Module) {
        try { Module['FS_createPath']("/", "assets", true, true); } catch(e){}
        try { Module['FS_createPath']("/assets", "images", true, true); } catch(e){}
        async function processPackageData(arrayBuffer) {
          var byteArray = new Uint8Array(arrayBuffer);
          for (var file of metadata['files']) {
            var name = file['filename'];
            var data = byteArray.subarray(file['start'], file['end']);
            try { Module['FS_createDataFile'](name, null, data, true, true, true); } catch(e){}
          }
          if (typeof Module['removeRunDependency'] === 'function') {
            try { Module['removeRunDependency']('datafile_index.data'); } catch(e){}
          }
        }
        if (typeof Module['addRunDependency'] === 'function') {
          try { Module['addRunDependency']('datafile_index.data'); } catch(e){}
        }
        var fetched = await fetchPromise;
        await processPackageData(fetched);
      }
      if (Module['FS_createPath']) { runWithFS(Module); }
      else { if (!Module['preRun']) Module['preRun'] = []; Module['preRun'].push(runWithFS); }
    }
    loadPackage({ "remote_package_size": 30, "files": [
      { "filename": "/assets/images/logo.png", "start": 0, "end": 10 },
      { "filename": "/logo.png", "start": 0, "end": 10 },
      { "filename": "/b.png", "start": 10, "end": 30 }
    ]});
  })();
