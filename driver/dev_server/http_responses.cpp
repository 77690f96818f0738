#include "driver/dev_server/http_responses.h"

std::string notFoundResponse() {
    const std::string body = "404 - பக்கம் காணவில்லை";
    return "HTTP/1.1 404 Not Found\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// No Access-Control-Allow-Origin: the page and everything it fetches come from
// this server, and the header would let any web site the developer visits
// read the project's files through it.
std::string okHeader(const std::string& contentType, std::size_t bodyLength) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " + std::to_string(bodyLength) +
           "\r\nConnection: close\r\n\r\n";
}
