#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "support/engine_test.h"

namespace Norvane::Testing {

/// A running kestro-drive, given its commands one at a time. Its log goes to the test's standard error.
class DriveProcess {
public:
    explicit DriveProcess(const std::filesystem::path& dataFolder, std::vector<std::string> flags = {}) {
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kestro-drive";
        flags.insert(flags.begin(), {program, "--data-dir", dataFolder});
        std::vector<char*> arguments;
        for (std::string& flag : flags) arguments.push_back(flag.data());
        arguments.push_back(nullptr);

        int commands[2], replies[2];
        if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, replies[1], STDOUT_FILENO);
        const int error = posix_spawn(&_pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(commands[0]);
        close(replies[1]);
        _commands = fdopen(commands[1], "w");
        _replies = fdopen(replies[0], "r");
        std::signal(SIGPIPE, SIG_IGN);
        if (error != 0) throw std::runtime_error("cannot start " + program.string());
    }
    DriveProcess(const DriveProcess&) = delete;
    /// Ends the script, and expects the program to quit cleanly unless it has been killed.
    ~DriveProcess() {
        std::fclose(_commands);
        if (_pid != 0) EXPECT_EQ(Reap(), 0) << "kestro-drive did not end well";
        std::fclose(_replies);
    }

    /// The reply; throws when the command failed.
    Json Do(std::string_view command) {
        Send(command);
        std::string line;
        for (int c; (c = std::fgetc(_replies)) != EOF && c != '\n';) line += static_cast<char>(c);
        Json reply = Json::Parse(line.empty() ? "null" : line);
        if (reply["ok"] != true) throw std::runtime_error(fmt::format("\"{}\" failed: {}", command, line));
        return reply;
    }
    /// Does not wait for the reply.
    void Send(std::string_view command) {
        fmt::print(_commands, "{}\n", command);
        std::fflush(_commands);
    }
    /// Gives the wait status.
    int Kill(int signal = SIGKILL) {
        kill(_pid, signal);
        return Reap();
    }

private:
    int Reap() {
        int status = 0;
        waitpid(std::exchange(_pid, 0), &status, 0);
        return status;
    }

    pid_t _pid = 0;
    std::FILE* _commands = nullptr;
    std::FILE* _replies = nullptr;
};

}  // namespace Norvane::Testing
