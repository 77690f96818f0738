/*
 * Builds the script that downloads index.data and recreates the packed files in the module's
 * virtual file system. assetLoaderText joins a fixed head, the folder lines, a fixed body and a
 * closing call that carries the file records. The head leaves three functions open, which the body
 * and the closing text close, so the pieces form valid JavaScript only in this order. When the
 * script runs, folders are created before the files that go into them.
 */
#include "driver/web_build/asset_loader.h"

#include "driver/web_build/page_escaping.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// "/a/b" gives "/a"; a top-level name gives "/".
std::string parentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Both cases return "/", which is what ends the upward walk in foldersOf.
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

// Every folder above a packed file, each after its parent (byte order).
std::set<std::string> foldersOf(const std::vector<PackedAsset>& packed) {
    // "/assets/images/a.png" adds "/assets/images" and then "/assets". The set puts the shorter
    // path first, since it is a prefix of the longer, and merges folders shared by several files.
    std::set<std::string> folders;
    for (const PackedAsset& asset : packed)
        for (std::string folder = parentFolder(asset.name); folder != "/"; folder = parentFolder(folder))
            folders.insert(folder);
    return folders;
}

// Threads and workers return early. The download starts before the file system is ready, so the
// two can overlap. The text ends inside runWithFS, where the folder lines belong.
const char* const LOADER_HEAD =
    "  if (!Module['expectedDataFileDownloads']) Module['expectedDataFileDownloads'] = 0;\n"
    "  Module['expectedDataFileDownloads']++;\n"
    "  (() => {\n"
    "    var isPthread = typeof ENVIRONMENT_IS_PTHREAD != 'undefined' && ENVIRONMENT_IS_PTHREAD;\n"
    "    var isWasmWorker = typeof ENVIRONMENT_IS_WASM_WORKER != 'undefined' && ENVIRONMENT_IS_WASM_WORKER;\n"
    "    if (isPthread || isWasmWorker) return;\n"
    "    async function loadPackage(metadata) {\n"
    "      var REMOTE_PACKAGE_NAME = 'index.data';\n"
    "      async function fetchRemotePackage() {\n"
    "        var response = await fetch(REMOTE_PACKAGE_NAME);\n"
    "        return await response.arrayBuffer();\n"
    "      }\n"
    "      var fetchPromise = fetchRemotePackage();\n"
    "      async function runWithFS(Module) {\n";

// The run dependency is added before the download is awaited and removed after the files are
// created; otherwise the program could start without them. If the file system functions do not
// exist yet, runWithFS is queued in preRun instead of called.
const char* const LOADER_BODY =
    "        async function processPackageData(arrayBuffer) {\n"
    "          var byteArray = new Uint8Array(arrayBuffer);\n"
    "          for (var file of metadata['files']) {\n"
    "            var name = file['filename'];\n"
    "            var data = byteArray.subarray(file['start'], file['end']);\n"
    "            try { Module['FS_createDataFile'](name, null, data, true, true, true); } catch(e){}\n"
    "          }\n"
    "          if (typeof Module['removeRunDependency'] === 'function') {\n"
    "            try { Module['removeRunDependency']('datafile_index.data'); } catch(e){}\n"
    "          }\n"
    "        }\n"
    "        if (typeof Module['addRunDependency'] === 'function') {\n"
    "          try { Module['addRunDependency']('datafile_index.data'); } catch(e){}\n"
    "        }\n"
    "        var fetched = await fetchPromise;\n"
    "        await processPackageData(fetched);\n"
    "      }\n"
    "      if (Module['FS_createPath']) { runWithFS(Module); }\n"
    "      else { if (!Module['preRun']) Module['preRun'] = []; Module['preRun'].push(runWithFS); }\n"
    "    }\n";

std::string folderLine(const std::string& folder) {
    size_t slash = folder.find_last_of('/');
    // "/assets/images" is written as parent "/assets" and name "images".
    return "        try { Module['FS_createPath'](" + javascriptString(parentFolder(folder)) + ", " +
           javascriptString(folder.substr(slash + 1)) + ", true, true); } catch(e){}\n";
}

std::string recordLine(const PackedAsset& asset, bool last) {
    return "      { \"filename\": " + javascriptString(asset.name) + ", \"start\": " + std::to_string(asset.start) +
           ", \"end\": " + std::to_string(asset.end) + " }" + (last ? "" : ",") + "\n";
}

}  // namespace

std::string assetLoaderText(const std::vector<PackedAsset>& packed) {
    if (packed.empty()) return {};
    std::string text = LOADER_HEAD;
    for (const std::string& folder : foldersOf(packed)) text += folderLine(folder);
    text += LOADER_BODY;
    uint64_t size = 0;
    // The largest end is the package size. Adding up the lengths would be wrong, because two
    // records may share one range.
    for (const PackedAsset& asset : packed) size = std::max(size, asset.end);
    text += "    loadPackage({ \"remote_package_size\": " + std::to_string(size) + ", \"files\": [\n";
    for (size_t i = 0; i < packed.size(); ++i) text += recordLine(packed[i], i + 1 == packed.size());
    text += "    ]});\n  })();\n";
    return text;
}
