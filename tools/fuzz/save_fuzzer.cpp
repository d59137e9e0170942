// Whatever bytes a save holds, reading them ends cleanly; and what was read can be saved and read again.
#include "framework/core/save/save_system.h"
#include "fuzz/fuzz_game.h"
#include "platform/io/crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Norvane;
    using Serializer = Core::GameSaveSerializerService<Zandor::ZandorPersistentData>;
    Fuzz::FuzzGame::Get();
    static const Core::AESDataEncoder encoder("password", "salt");
    const std::string_view bytes = Fuzz::AsText(data, size);
    try {
        encoder.DecodeData(bytes);
    } catch (const CryptoError&) {
    }

    const auto serializer = Runtime::Current().AppContainer().Create<Serializer>();
    const auto model = serializer->Deserialize(Core::ZipWrapper::DecompressToString(bytes));
    if (model && !serializer->Deserialize(serializer->Serialize(*model))) std::abort();
    return 0;
}
