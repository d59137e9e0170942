#pragma once

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "support/scoped_variable.h"

namespace Norvane::Testing {

/// An X server of the test's own, on which windows open for as long as it runs. `size` is like "1280x800".
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& size) : _display("DISPLAY", ":" + Start(size + "x24")) {}
    ~VirtualDisplay() {
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }

private:
    /// Gives the number of the free display that the server took.
    std::string Start(const std::string& screen) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
        const std::string writeEnd = std::to_string(ends[1]);
        _server = fork();
        if (_server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", nullptr);
            _exit(127);
        }
        close(ends[1]);
        std::string number;
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) number += digit;
        close(ends[0]);
        if (number.empty()) throw std::runtime_error("Xvfb did not start");
        return number;
    }

    pid_t _server = 0;
    ScopedVariable _display, _driver{"SDL_VIDEODRIVER", "x11"};
};

}  // namespace Norvane::Testing
