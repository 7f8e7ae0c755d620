/*
 * Runs a private PostgreSQL server in a temporary folder, on a loopback port. The constructor
 * creates the database files and starts the server; starting and stopping go through control,
 * which changes to an unprivileged account when we are root, because PostgreSQL refuses to run as
 * root. running_ tells the destructor whether there is a server to stop. A separate watcher shell
 * waits on a pipe and cleans up when our end closes, even if our process is killed.
 */
#include "harness/postgres_cluster.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "harness/child_process.h"
#include "harness/temp_dir.h"

extern char** environ;

namespace harness {
namespace {

// Debian keeps each major version's programs in /usr/lib/postgresql/N/bin; take the newest.
std::filesystem::path serverPrograms() {
    std::filesystem::path best;
    int bestVersion = -1;
    // With an error code, a missing folder gives an empty loop instead of an exception, and the
    // message below is reached.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        // Compared as numbers, since as text "9" would sort after "16". A name that is not a
        // number counts as 0, and a version without initdb is passed over.
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion && std::filesystem::exists(entry.path() / "bin" / "initdb")) {
            best = entry.path() / "bin";
            bestVersion = version;
        }
    }
    if (best.empty()) {
        throw std::runtime_error(
            "no PostgreSQL server programs in /usr/lib/postgresql (./velmora test installs the "
            "postgresql package)");
    }
    return best;
}

// Binding to port 0 makes the system choose a free port, which getsockname reads back. Closing the
// socket frees the port for the server but does not reserve it. The result is 0 when either call
// fails.
int freeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

std::string randomPassword() {
    std::random_device random;
    const char* digits = "0123456789abcdef";
    std::string password;
    // Hex digits need no escaping in the connection URI; 24 of them carry 96 bits.
    for (int i = 0; i < 24; ++i) password += digits[random() % 16];
    return password;
}

// The account the server runs under when we are root.
const passwd* unprivilegedUser() {
    const passwd* user = getpwnam("nobody");
    if (!user) throw std::runtime_error("no user 'nobody' to run PostgreSQL as");
    return user;
}

void giveTo(const std::filesystem::path& path, const passwd* user) {
    if (chown(path.c_str(), user->pw_uid, user->pw_gid) != 0) {
        throw std::runtime_error("cannot hand " + path.string() + " to " + user->pw_name);
    }
}

}  // namespace

PostgresCluster::PostgresCluster(ClusterOptions options)
    : options_(options), bin_(serverPrograms()), password_(randomPassword()) {
    dir_ = makeTempDir("velmora-pg");
    if (dir_.empty()) throw std::runtime_error("cannot make a folder for PostgreSQL");
    const auto passwordFile = dir_ / "password";
    std::ofstream(passwordFile) << password_ << "\n";
    if (geteuid() == 0) {
        const passwd* user = unprivilegedUser();
        // Root made the folder and the password file, but initdb runs as this user and must write
        // in the one and read the other.
        giveTo(dir_, user);
        giveTo(passwordFile, user);
    }
    // Comes before initdb because a constructor that throws gets no destructor call: the pipe then
    // stays open until our process ends, and the watcher removes the folder.
    startWatcher();
    if (control({(bin_ / "initdb").string(), "-D", (dir_ / "data").string(), "--no-sync",
                 "--auth=scram-sha-256", "--username=" + user_, "--pwfile=" + passwordFile.string(),
                 "--encoding=UTF8", "--locale=C"}) != 0) {
        throw std::runtime_error("initdb failed: " + readFile(dir_ / "control.err"));
    }
    // Only initdb needs the password in plain text.
    std::filesystem::remove(passwordFile);
    // A port found free can be taken before the server binds it; another one then.
    for (int attempt = 0; attempt < 5 && !running_; ++attempt) {
        port_ = freeLoopbackPort();
        try {
            start();
        } catch (const std::runtime_error&) {
            if (attempt == 4) throw;
        }
    }
}

void PostgresCluster::startWatcher() {
    int fds[2];
    // O_CLOEXEC keeps the write end out of the programs we start; a server holding a copy would
    // keep the watcher from seeing the pipe close. Without a pipe there is no watcher.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    // In the script below, cat returns once the last write end closes; the shell then stops the
    // server and deletes the folder. Ignoring the signals keeps an interrupt from ending it early.
    // Immediate mode skips the orderly shutdown, which data about to be deleted does not need.
    std::string stop =
        (bin_ / "pg_ctl").string() + " -D " + (dir_ / "data").string() + " -m immediate -w stop";
    if (geteuid() == 0)
        stop = "runuser -u " + std::string(unprivilegedUser()->pw_name) + " -- " + stop;
    // The folder's name is ours (mkdtemp), so it needs no quoting.
    const std::string script = "trap '' INT TERM HUP; cat >/dev/null; " + stop +
                               " >/dev/null 2>&1; rm -rf " + dir_.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own keeps the watcher out of signals sent to our process group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string shell = "/bin/sh", dashC = "-c", body = script;
    char* argv[] = {shell.data(), dashC.data(), body.data(), nullptr};
    if (posix_spawn(&watcher_, "/bin/sh", &actions, &attributes, argv, environ) != 0) watcher_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    watcherPipe_ = fds[1];
}

PostgresCluster::~PostgresCluster() {
    if (running_) {
        control({(bin_ / "pg_ctl").string(), "-D", (dir_ / "data").string(), "-m", "immediate",
                 "-w", "stop"});
    }
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    // Must come before the wait: the watcher ends only after the pipe closes, so the other order
    // would wait for ever.
    if (watcherPipe_ >= 0) close(watcherPipe_);
    if (watcher_ > 0) waitExit(watcher_);
}

std::string PostgresCluster::uri(bool withPassword) const {
    return "postgresql://" + user_ + (withPassword ? ":" + password_ : std::string()) +
           "@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

void PostgresCluster::start() {
    // -k puts the server's Unix socket in our own folder, not in the system's default one.
    std::string settings = "-p " + std::to_string(port_) + " -k " + dir_.string() +
                           " -c listen_addresses=127.0.0.1 -c shared_buffers=16MB"
                           " -c max_connections=60";
    if (!options_.durable) settings += " -c fsync=off";
    // After a SIGKILL the old server's children take a moment to notice and let go of its
    // shared memory; until then a new server refuses to start.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Up to 20 tries with 250 ms between them add 5 s of pauses to the time pg_ctl itself
        // takes. A taken port also goes through these tries before the constructor picks another.
        if (control({(bin_ / "pg_ctl").string(), "-D", (dir_ / "data").string(), "-l",
                     (dir_ / "log").string(), "-w", "-t", "30", "-o", settings, "start"}) == 0) {
            running_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    throw std::runtime_error("PostgreSQL did not start: " + logTail());
}

void PostgresCluster::stop() {
    // Fast mode disconnects the clients and shuts down in order, so a later start finds the data
    // complete.
    if (control({(bin_ / "pg_ctl").string(), "-D", (dir_ / "data").string(), "-m", "fast", "-w",
                 "stop"}) != 0) {
        throw std::runtime_error("PostgreSQL did not stop: " + logTail());
    }
    running_ = false;
}

void PostgresCluster::killPostmaster() {
    std::ifstream pidFile(dir_ / "data" / "postmaster.pid");
    pid_t pid = 0;
    // The file's first line is the server's pid. Zero or a negative number must not reach kill,
    // which would signal a whole process group.
    if (!(pidFile >> pid) || pid <= 0) throw std::runtime_error("no postmaster.pid");
    ::kill(pid, SIGKILL);
    running_ = false;
}

// The first argument is the program. {"pg_ctl", "stop"} runs as root as runuser with "-u nobody --
// pg_ctl stop"; otherwise the name is taken off the list, since spawnProcess puts it in front
// itself.
int PostgresCluster::control(const std::vector<std::string>& args) {
    std::vector<std::string> command = args;
    std::string program = command.front();
    if (geteuid() == 0) {
        command.insert(command.begin(), {"-u", unprivilegedUser()->pw_name, "--"});
        program = "/usr/sbin/runuser";
    } else {
        command.erase(command.begin());
    }
    const pid_t pid = spawnProcess(program, command, dir_ / "control.out", dir_ / "control.err");
    return pid < 0 ? -1 : waitExit(pid);
}

std::string PostgresCluster::logTail() const {
    // control.err comes last, so the cut to 2000 characters drops the oldest log text first.
    const std::string log = readFile(dir_ / "log") + readFile(dir_ / "control.err");
    return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

}  // namespace harness
