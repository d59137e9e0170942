// The base game's menus of the debug overlay, and the records of a server-call log.
#pragma once

#include "platform/engine.h"

namespace Norvane::Samples {

/// Gives the overlay, if there is one, "TestUI", "TestUI2", "CoreServer", "InApp" and "Player". They last as long as
/// the app, and take what they need from the active scene's container.
class GameEditorRegister : public Component {
public:
    void WhenStarted() override;
};

class ServerCallDebugEntry {
public:
    /// Marks a code that the reply did not give.
    static constexpr int kNoCode = -99;

    const std::string& Response() const { return _response; }
    /// Also reads the two codes from it. Never throws, and never logs the reply.
    void SetResponse(std::string response);

    std::string url, route, call;
    float time = 0;
    int response_code = 0, errorCode = kNoCode, resultCode = kNoCode;

private:
    std::string _response;
};

struct ServerCallDebugModel {
    static ServerCallDebugModel& Instance() { return GetModule<ServerCallDebugModel>(); }
    void Clear() { calls.clear(); }

    std::vector<ServerCallDebugEntry> calls;
};

}  // namespace Norvane::Samples
