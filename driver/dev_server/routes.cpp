#include "driver/dev_server/routes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "driver/dev_server/http_responses.h"
#include "driver/dev_server/mime_types.h"
#include "driver/dev_server/request_path.h"
#include "driver/globals.h"
#include "driver/web_build/published_page.h"

OpenFile::~OpenFile() { ::close(fd_); }

// A missing .map file is a browser's developer tools asking; not worth a line.
Reply notFoundReply(const std::string& path) {
    Reply reply{notFoundResponse(), "", nullptr, std::nullopt};
    if (path.find(".map") == std::string::npos) reply.log = RequestLog{RequestLog::NotFound, path};
    return reply;
}

namespace {

bool isOneOf(const std::string& path, std::initializer_list<const char*> routes) {
    for (const char* route : routes)
        if (path == route) return true;
    return false;
}

Reply ok(const std::string& contentType, std::string body) {
    std::string head = okHeader(contentType, body.size());
    return Reply{std::move(head), std::move(body), nullptr, std::nullopt};
}

Reply pageReply(const std::string& path) {
    std::string page;
    {
        std::lock_guard<std::mutex> hold(g_webHtmlMutex);
        page = g_web_html;
    }
    Reply reply = ok("text/html; charset=utf-8", std::move(page));
    reply.log = RequestLog{RequestLog::Page, path};
    return reply;
}

// Decides, for a file already open, from its real location and status,
// whether it may be served.
using Servable = std::function<bool(const std::string& realPath, const struct stat& status)>;

std::string realLocation(int fd) {
    char real[PATH_MAX];
    ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), real, sizeof real);
    return length > 0 && static_cast<std::size_t>(length) < sizeof real ? std::string(real, length) : "";
}

// Opens a regular file to be served. Folders, devices and pipes count as
// missing: they are never read (a pipe would block the server). Opened
// without blocking and judged through the open descriptor, so what is judged
// is what is sent.
std::shared_ptr<const OpenFile> openServableFile(const std::string& filePath, const Servable& servable) {
    int fd;
    {
        // Not while a build moves its outputs in: the files opened belong to
        // one build. Once open, a file stays that build's whatever moves.
        std::lock_guard<std::mutex> hold(g_webHtmlMutex);
        fd = ::open(filePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !servable(realLocation(fd), status)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<const OpenFile>(fd, static_cast<std::uintmax_t>(status.st_size));
}

Reply fileReply(const std::string& path, const std::string& filePath, const Servable& servable) {
    std::shared_ptr<const OpenFile> file = openServableFile(filePath, servable);
    if (!file) return notFoundReply(path);
    const std::uintmax_t size = file->size();
    return Reply{okHeader(getMimeType(filePath), size), "", std::move(file), RequestLog{RequestLog::File, path, size}};
}

std::string realFolder(const std::string& folder) {
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real) return "";
    std::string text = real;
    std::free(real);
    return text;
}

bool isSourceFile(const struct stat& status, const std::string& sourcePath) {
    struct stat source {};
    return ::stat(sourcePath.c_str(), &source) == 0 && source.st_dev == status.st_dev && source.st_ino == status.st_ino;
}

// A file of the output folder: its real location must stay below the folder's.
Reply outputFileReply(const std::string& path, const ServedFiles& files) {
    const std::string root = realFolder(files.outputFolder);
    return fileReply(path, files.outputFolder + path, [&](const std::string& real, const struct stat& status) {
        return !root.empty() && real.compare(0, root.size() + 1, root + "/") == 0 &&
               !isSourceFile(status, files.sourcePath);
    });
}

// An asset the program names: the file the build found, still at that place.
Reply namedAssetReply(const std::string& path, const std::string& named, const ServedFiles& files) {
    return fileReply(path, named, [&](const std::string& real, const struct stat& status) {
        return real == named && !isSourceFile(status, files.sourcePath);
    });
}

}  // namespace

std::optional<Reply> answerRequest(const std::string& path, const ServedFiles& files) {
    if (isOneOf(path, {"/flutter_service_worker.js", "/service-worker.js", "/sw.js"}))
        return ok("application/javascript", kServiceWorkerStub);
    if (isOneOf(path, {"/favicon.ico", "/file-icon.png"})) return Reply{kNoContentResponse, "", nullptr, std::nullopt};
    if (path == "/version") return ok("text/plain", std::to_string(g_appVersion.load()));
    if (isOneOf(path, {"/", "/index.html"})) return pageReply(path);
    if (isForbiddenPath(path)) return notFoundReply(path);
    if (isOneOf(path, {"/index.js", "/index.wasm", "/index.data"})) return outputFileReply(path, files);
    if (std::optional<std::string> named = publishedAssetFile(path)) return namedAssetReply(path, *named, files);
    return outputFileReply(path, files);
}
