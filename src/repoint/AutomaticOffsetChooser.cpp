#include "repoint/AutomaticOffsetChooser.h"

#include "app/Session.h"
#include "repoint/FreeSpace.h"

RomOffset AutomaticOffsetChooser::ChooseOffset(int32_t byteCount, const QString&, QObject* owner) {
    const std::vector<OwnedRange> owned = OwnedRanges(S);
    const RomOffset found =
        FindFreeSpace(S.Rom, SearchStart(S), S.Rom.FileSize, byteCount, SearchFreeByte(S), owned);
    if (found < 0) {
        const int64_t largest =
            LargestFreeRun(S.Rom, SearchStart(S), S.Rom.FileSize, SearchFreeByte(S), owned);
        S.Msg.ShowError(S.Texts("UmpointenForm", "2160",
                                "Kein freier Platz von %1 Bytes (der größte freie Bereich hat %2 Bytes).")
                            .arg(byteCount)
                            .arg(largest),
                        owner);
    }
    return found;
}
