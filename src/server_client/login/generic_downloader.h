#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

class IGenericDownloader {
public:
    using OnText = std::function<void(const std::string& text)>;
    using OnStatus = std::function<void(int status)>;

    virtual ~IGenericDownloader() = default;
    /// Tries up to `retries` times in all while the network fails, without any pause. Any reply goes to `onOk`,
    /// whatever its status.
    virtual void DownloadText(std::string url, int retries, float seconds, OnText onOk, OnStatus onFail) = 0;
    virtual void InitEngine() = 0;
    /// Ends every download without a callback.
    virtual void StopEngine() = 0;
};

class GenericDownloader : public Component, public IGenericDownloader {
public:
    void DownloadText(std::string url, int retries, float seconds, OnText onOk, OnStatus onFail) override;
    void InitEngine() override {}
    void StopEngine() override { StopAllRoutines(); }

private:
    Routine Download(std::string url, int retries, OnText onOk, OnStatus onFail);
};

}  // namespace Norvane::Core
