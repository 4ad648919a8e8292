#pragma once

#include "FuzzProgram.h"
#include "repoint/AutomaticOffsetChooser.h"
#include "rom/RomTransaction.h"
#include "sample/RomBuilder.h"

#include <QByteArray>
#include <vector>

// The images the ROM-driven targets start from: small builder images of
// each family and master-table layout, with tilesets stored in each of the
// forms the games use and reserved entries to insert into. The input's first
// byte picks one.
struct FuzzImage {
    BuiltRom Rom;
    // Where patches go: Rom.ReadRegions(), and the events and map scripts.
    std::vector<ImageRegion> Regions;
};
const std::vector<FuzzImage>& FuzzImages();
inline const FuzzImage& PickImage(FuzzInput& in) {
    const std::vector<FuzzImage>& images = FuzzImages();
    return images[in.Byte() % images.size()];
}

// The image with the patches the rest of the input holds, each one
//   region (1 byte), offset in it (2 bytes), operation (1 byte), operands:
//   operation >> 6 == 0: (operation & 63) + 1 bytes follow and are written;
//                  == 1: a pointer to a region (1 byte) and offset (2 bytes)
//                        is written at the word of the place;
//                  == 2: (operation & 63) + 1 copies of the byte that follows;
//                  == 3: one of the numbers careless tools write (1 byte
//                        picks it) is written at the word of the place.
// Regions are numbered as FuzzImage::Regions; offsets wrap within them.
QByteArray PatchedImage(const FuzzImage& image, FuzzInput& in);

// One patch as PatchedImage reads it, for the seed corpus.
QByteArray RawPatch(int region, int offset, const QByteArray& bytes);
QByteArray PointerPatch(int region, int offset, int targetRegion, int targetOffset);
QByteArray NumberPatch(int region, int offset, int number);

// A session with the unpatched image loaded (FuzzProgram::LoadedSession),
// kept from run to run so that inputs refused early cost little. A run that
// changed the session's state spoils it: the next run gets a fresh one.
// Whether it did, WroteToRom tells: every change these targets make to the
// ROM or to what the session read from it comes with a write, which the
// run's transaction holds until the run ends and drops it. An action that
// was refused, or found nothing to change, wrote nothing. With
// TOLBREK_FUZZ_FRESH set every run gets a fresh session, as an input run
// alone has it.
Session& LoadedImage(const FuzzImage& image, FuzzProgram::FirstMap first = FuzzProgram::FirstMap::Open);
void SpoilLoadedImage(const FuzzImage& image);
inline bool WroteToRom(const Session& s) {
    return s.Rom.HasPendingWrites();
}
// One run's action on the kept session: what it writes is held in a
// transaction that is dropped at the end, room for new data is found
// without asking, and when the run wrote to the ROM (WroteToRom) the
// session is given up once the transaction has been rolled back.
class ActionRun {
public:
    ActionRun(const FuzzImage& image, Session& s) : Image(image), S(s), Run(s.Rom), Chooser(s) {
        Run.Abandon();
        S.Chooser = &Chooser;
    }
    ~ActionRun() {
        Spoil.Wrote = WroteToRom(S);
        S.Chooser = nullptr;
    }
    ActionRun(const ActionRun&) = delete;
    ActionRun& operator=(const ActionRun&) = delete;

private:
    // Destroyed last, after the transaction.
    struct SpoilAtEnd {
        const FuzzImage& Image;
        bool Wrote = false;
        ~SpoilAtEnd() {
            if (Wrote)
                SpoilLoadedImage(Image);
        }
    };
    const FuzzImage& Image;
    SpoilAtEnd Spoil{Image};
    Session& S;
    RomTransaction Run;
    AutomaticOffsetChooser Chooser;
};
