/*
 * Fetches a text over HTTP in a coroutine, trying again at once after a network error.
 */
#include "server_client/login/generic_downloader.h"

#include "platform/io/http.h"

namespace Norvane::Core {

void GenericDownloader::DownloadText(std::string url, int retries, float seconds, OnText onOk, OnStatus onFail) {
    StartRoutine(Download(std::move(url), retries, std::move(onOk), std::move(onFail)));
}

Routine GenericDownloader::Download(std::string url, int retries, OnText onOk, OnStatus onFail) {
    // With 3 retries, failures log 3, 2 and 1, and the third hands its status to `onFail`. A count
    // of 0 sends no request and runs neither callback.
    while (retries > 0) {
        const HttpResponse response = co_await HttpGet(url);
        if (!response.IsNetworkError()) {
            if (onOk) onOk(response.body);
            co_return;
        }
        Log::Error("ERROR DOWNLOADING {} Pending retries: {}", url, retries);
        if (--retries == 0 && onFail) onFail(response.status);
    }
}

}  // namespace Norvane::Core
