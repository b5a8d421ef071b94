/*
 * Runs the scripted HTTP server: every route sends each request to serve(), which records it,
 * picks the path's handler and writes its reply, possibly after a delay or with a body cut short
 * or held back. One mutex guards the scripts, the record and the two flags; wakeUp_ wakes workers
 * sleeping in a delay or a held body when bodies are released or when the destructor starts
 * stopping.
 */
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace testing_support {

namespace {

// httplib files the peer's and its own address among the headers; they were never sent.
bool isSentHeader(const std::string& name) {
    return name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
           name != "LOCAL_PORT";
}

// target is the path with its query as sent; the body comes separately because the routes with a
// body read it themselves.
RecordedRequest recordOf(const httplib::Request& request, const std::string& body) {
    RecordedRequest recorded{request.method, request.path, request.target, {}, body};
    for (const auto& [name, value] : request.headers) {
        if (isSentHeader(name)) recorded.headers.emplace_back(name, value);
    }
    return recorded;
}

}  // namespace

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {
    // Unscripted paths get 404 with an empty body until answerOtherPaths changes it.
    otherPaths_.status = 404;
    // Connections close after each answer, so stopping never waits for an idle client.
    server_->set_keep_alive_max_count(1);
    // Each held or delayed answer keeps a worker; enough of them that a table of answers that
    // never end can keep one each until the server stops.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    auto serveWithoutBody = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, request.body, response);
    };
    // Reading the body ourselves keeps it whole: httplib refuses form bodies over 8 KiB.
    auto serveWithBody = [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& read) {
        std::string body;
        read([&](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        serve(request, body, response);
    };
    // The pattern ".*" matches every path, so choosing the answer is left to handlerFor.
    server_->Get(".*", serveWithoutBody);
    server_->Options(".*", serveWithoutBody);
    server_->Post(".*", serveWithBody);
    server_->Put(".*", serveWithBody);
    server_->Patch(".*", serveWithBody);
    server_->Delete(".*", serveWithBody);
    // Serving starts only after every route is set.
    serving_ = std::make_unique<ServingThread>(*server_);
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(mutex_);
        isStopping_ = true;
    }
    wakeUp_.notify_all();
    serving_.reset();
}

void LocalHttpServer::answer(const std::string& path, ScriptedReply reply) {
    answer(path, [reply](const RecordedRequest&) { return reply; });
}

void LocalHttpServer::answer(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

void LocalHttpServer::answerOtherPaths(ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    otherPaths_ = std::move(reply);
}

std::vector<RecordedRequest> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LocalHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LocalHttpServer::serve(const httplib::Request& request, const std::string& body,
                            httplib::Response& response) {
    const RecordedRequest recorded = recordOf(request, body);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(recorded);
    }
    // The handler runs outside the lock, so it may itself call requests() or answer(); the request
    // is already recorded, so a held answer is counted.
    const ScriptedReply reply = handlerFor(recorded.path)(recorded);
    if (reply.delaySeconds > 0) waitUnlessStopping(reply.delaySeconds);
    write(reply, response);
}

LocalHttpServer::Handler LocalHttpServer::handlerFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // A copy is answered, so a script changed meanwhile never alters a call already under way; the
    // default reply is likewise copied as it is now.
    if (auto found = handlers_.find(path); found != handlers_.end()) return found->second;
    return [reply = otherPaths_](const RecordedRequest&) { return reply; };
}

void LocalHttpServer::waitUnlessStopping(double seconds) {
    std::unique_lock lock(mutex_);
    // Returns early once stopping: a delay of 2.5 waits at most 2.5 seconds.
    wakeUp_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return isStopping_; });
}

void LocalHttpServer::waitUntilReleased() {
    std::unique_lock lock(mutex_);
    wakeUp_.wait(lock, [this] { return isStopping_ || bodiesReleased_; });
}

void LocalHttpServer::releaseHeldBodies() {
    {
        std::lock_guard lock(mutex_);
        bodiesReleased_ = true;
    }
    wakeUp_.notify_all();
}

void LocalHttpServer::write(const ScriptedReply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    // With a 10-byte body and cutBodyAfter 4, 11 bytes are announced and 4 written at offset 0;
    // the next call, at offset 4, fails and the connection closes. cutBodyAfter 50 sends all 10,
    // still one short; dropConnection sends none.
    if (reply.dropConnection || reply.cutBodyAfter) {
        // A provider that fails makes the server close the connection; the length announced is
        // never reached, so the client sees the answer end early.
        const std::size_t sent =
            reply.dropConnection ? 0 : std::min(*reply.cutBodyAfter, reply.body.size());
        response.set_content_provider(
            reply.body.size() + 1, reply.contentType,
            [body = reply.body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                return offset < sent && sink.write(body.data() + offset, sent - offset);
            });
    } else if (reply.holdBodyAfter && *reply.holdBodyAfter < reply.body.size()) {
        // holdBodyAfter 3 of 10 bytes: the first call writes bytes 0 to 3, the next waits for
        // release and writes the other 7. A hold at or past the end is sent whole below.
        const std::size_t held = *reply.holdBodyAfter;
        response.set_content_provider(
            reply.body.size(), reply.contentType,
            [this, body = reply.body, held](std::size_t offset, std::size_t,
                                            httplib::DataSink& sink) {
                if (offset >= held) waitUntilReleased();
                const std::size_t end = offset < held ? held : body.size();
                return sink.write(body.data() + offset, end - offset);
            });
    } else {
        response.set_content(reply.body, reply.contentType);
    }
}

}  // namespace testing_support
