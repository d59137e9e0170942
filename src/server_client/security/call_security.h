#pragma once

#include "server_client/security/core_server_settings.h"

namespace Norvane::Core {

/// Digests are 32 lowercase hexadecimal digits.
class ISecuritySigner {
public:
    virtual ~ISecuritySigner() = default;
    /// The MD5 of the text followed by the signing secret.
    virtual std::string Sign(std::string_view sourceString) = 0;
    virtual bool Check(std::string_view sourceString, std::string_view sign) = 0;
    virtual std::string Md5(std::string_view sourceString) = 0;
};

class CallSecuritySigner : public ISecuritySigner, public Injectable {
public:
    void InjectDependencies(Injector& inject) override;

    std::string Sign(std::string_view sourceString) override;
    bool Check(std::string_view sourceString, std::string_view sign) override;
    std::string Md5(std::string_view sourceString) override;

private:
    CoreServerSettings* _serverSettings{};
};

/// A reply as the log and analytics may see it: the value of every "session" and "receipt" key becomes "***".
/// The text need not be well-formed.
std::string SafeReplyText(std::string_view reply);
/// The same for a request, hiding also the push "token" and the store's signature "key".
std::string SafeRequestText(std::string_view request);

}  // namespace Norvane::Core
