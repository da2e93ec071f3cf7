// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
#include "tests/support/postgres_cluster.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A loopback port nobody listens on just now. PostgreSQL binds it a moment
// later; a clash then fails the start, which is tried again.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in `address` is still 0, which lets the system choose a free one; getsockname then
    // tells which.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot find a free port");
    const int port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// Makes one shell word of the text. A quote inside closes the word, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string FindPostgresTools() {
    std::vector<fs::path> found;
    std::error_code error;
    // With the error code given, a missing folder yields no entries instead of an exception, and
    // the result is empty.
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error))
        if (fs::exists(version.path() / "bin/initdb")) found.push_back(version.path() / "bin");
    if (found.empty()) return "";
    // Compares the version folders above bin as numbers, since as text 9 would come after 15.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::atoi(a.parent_path().filename().c_str()) <
               std::atoi(b.parent_path().filename().c_str());
    });
    return found.back().string();
}

PostgresCluster::PostgresCluster() : bin_(FindPostgresTools()) {
    if (bin_.empty()) throw std::runtime_error("no initdb under /usr/lib/postgresql");
    folder_ = std::make_unique<TempFolder>("records-pg-");
    data_ = (folder_->path() / "data").string();
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr) throw std::runtime_error("no user nobody to run PostgreSQL as");
        // initdb creates the data folder inside this one, so the user it runs as must own it
        // first.
        if (chown(folder_->path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            throw std::runtime_error("cannot give the cluster's folder to nobody");
        asUser_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    }
    // The user name given here is the one createdb and the database addresses use later; trust
    // lets them connect without a password.
    if (Run(Tool("initdb") + " -D " + Quoted(data_) +
            " -A trust -U records --no-sync --no-instructions >" +
            Quoted((folder_->path() / "initdb.log").string()) + " 2>&1") != 0)
        throw std::runtime_error("initdb failed: see " + (folder_->path() / "initdb.log").string());
    // Each attempt takes a new port. port_ stays 0 until a start succeeds, which ends the loop and
    // tells the destructor that there is a server to stop.
    for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
        const int port = FreePort();
        // The folder is quoted here for the shell through which pg_ctl starts the server, and the
        // whole string again below for the shell that runs pg_ctl. The server's Unix socket goes
        // into that folder too.
        const std::string options = "-p " + std::to_string(port) + " -k " +
                                    Quoted(folder_->path().string()) +
                                    " -c listen_addresses=127.0.0.1 -c fsync=off";
        // With -w the command returns only when the server is ready or the 60 seconds are over, so
        // databases can be created right after it.
        if (Run(Tool("pg_ctl") + " -D " + Quoted(data_) + " -o " + Quoted(options) + " -l " +
                Quoted((folder_->path() / "server.log").string()) + " -w -t 60 start >/dev/null") ==
            0)
            port_ = port;
    }
    if (port_ == 0) throw std::runtime_error("PostgreSQL did not start: see its server.log");
}

PostgresCluster::~PostgresCluster() {
    // Waits for the stop, because folder_ is destroyed after this body and the server must not be
    // using it then. An immediate stop skips the orderly shutdown, which data about to be dropped
    // does not need.
    if (port_ != 0)
        Run(Tool("pg_ctl") + " -D " + Quoted(data_) + " -m immediate -w stop >/dev/null");
}

std::string PostgresCluster::NewDatabase() {
    const std::string name = "records" + std::to_string(++databases_);
    if (Run(Tool("createdb") + " -h 127.0.0.1 -p " + std::to_string(port_) + " -U records " +
            name) != 0)
        throw std::runtime_error("createdb failed");
    return "postgresql://records@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::string PostgresCluster::Tool(const std::string& name) const {
    // The prefix stays unquoted, as the shell must split it into words.
    return asUser_ + Quoted(bin_ + "/" + name);
}

int PostgresCluster::Run(const std::string& command) const { return std::system(command.c_str()); }
