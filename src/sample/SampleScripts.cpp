#include "sample/SampleScripts.h"

#include "sample/RomBuilder.h"
#include "sample/WesternText.h"

#include <QRegularExpression>

namespace {

// Game text with codes in braces ({PLAYER}, {COLOR 04}, {PAUSE 30}) and the
// breaks \l (scroll a line) and \p (new box); a new line is '\n'.
QByteArray GameText(const QString& text) {
    static const QRegularExpression part(QStringLiteral("\\{(\\w+)(?: (\\w+))?\\}|\\\\([lp])"));
    QByteArray bytes;
    int at = 0;
    for (QRegularExpressionMatch m = part.match(text); m.hasMatch(); m = part.match(text, at)) {
        bytes += EncodeWesternText(text.mid(at, m.capturedStart() - at), false);
        at = m.capturedEnd();
        if (!m.captured(3).isEmpty()) {
            bytes += char(m.captured(3) == "l" ? 0xFA : 0xFB);
            continue;
        }
        const QString code = m.captured(1);
        if (code == "PLAYER")
            bytes += QByteArray::fromHex("FD01");
        else if (code == "STR_VAR_1")
            bytes += QByteArray::fromHex("FD02");
        else if (code == "COLOR")
            bytes += QByteArray::fromHex("FC01") + QByteArray::fromHex(m.captured(2).toLatin1());
        else if (code == "PAUSE")
            bytes += QByteArray::fromHex("FC08") + QByteArray::fromHex(m.captured(2).toLatin1());
    }
    return bytes + EncodeWesternText(text.mid(at));
}

// Emerald's script commands by name, as the demo uses them.
class Script {
public:
    explicit Script(QString prefix) : Prefix(std::move(prefix)) {}

    Script& Op(int opcode) {
        D.U8(opcode);
        return *this;
    }
    Script& Lock() { return Op(0x6A); }
    Script& LockAll() { return Op(0x69); }
    Script& FacePlayer() { return Op(0x5A); }
    Script& Release() { return Op(0x6C); }
    Script& ReleaseAll() { return Op(0x6B); }
    Script& End() { return Op(0x02); }
    // loadword 0, text; callstd kind
    Script& Msgbox(const QString& text, int kind) {
        D.U8(0x0F).U8(0).Pointer(Text(text));
        D.U8(0x09).U8(kind);
        return *this;
    }
    Script& CheckFlag(int flag) {
        D.U8(0x2B).U16(flag);
        return *this;
    }
    Script& SetFlag(int flag) {
        D.U8(0x29).U16(flag);
        return *this;
    }
    Script& SetVar(int var, int value) {
        D.U8(0x16).U16(var).U16(value);
        return *this;
    }
    Script& Compare(int var, int value) {
        D.U8(0x21).U16(var).U16(value);
        return *this;
    }
    Script& GotoIf(int condition, const QString& label) {
        D.U8(0x06).U8(condition).Pointer(label);
        return *this;
    }
    // setorcopyvar 0x8000, item; setorcopyvar 0x8001, count; callstd obtain item
    Script& GiveItem(int item, int count) {
        D.U8(0x1A).U16(0x8000).U16(item).U8(0x1A).U16(0x8001).U16(count).U8(0x09).U8(0);
        return *this;
    }
    Script& ApplyMovement(int localId, const QString& movement) {
        D.U8(0x4F).U16(localId).Pointer(movement);
        D.U8(0x51).U16(0);
        return *this;
    }
    Script& TrainerBattle(int type, int trainer, int localId, const QStringList& words) {
        D.U8(0x5C).U8(type).U16(trainer).U16(localId);
        for (const QString& w : words)
            D.Pointer(w);
        return *this;
    }
    Script& Mart(const QString& list) {
        D.U8(0x86).Pointer(list);
        return *this;
    }

    // A text of this script, placed with it.
    QString Text(const QString& text) {
        const QString label = Prefix + "_text" + QString::number(Texts.size());
        Texts.emplace_back(label, GameText(text));
        return label;
    }

    // The script under its prefix, and its texts.
    void AddTo(RomBuilder& b) const {
        b.AddScriptData(Prefix, D);
        for (const auto& [textLabel, bytes] : Texts)
            b.AddScriptData(textLabel, ScriptData().Bytes(bytes));
    }

    ScriptData D;

private:
    QString Prefix;
    std::vector<std::pair<QString, QByteArray>> Texts;
};

constexpr int MsgboxNpc = 2;
constexpr int MsgboxSign = 3;
constexpr int MsgboxDefault = 4;
constexpr int MsgboxYesNo = 5;
constexpr int MsgboxAutoclose = 6;
constexpr int Equal = 1;
constexpr int VarResult = 0x800D;
constexpr int FlagGotTrailMix = 0x201;
constexpr int ItemTrailMix = 3;

} // namespace

namespace SampleScripts {

void Add(RomBuilder& b) {
    using namespace Label;
    // The first talk gives an item and sets a flag; after that another line.
    Script welcome(TownWelcome);
    welcome.Lock().FacePlayer().CheckFlag(FlagGotTrailMix).GotoIf(Equal, TownWelcome + "_again");
    welcome
        .Msgbox("Welcome to TOLBREK TOWN, {PLAYER}!\nIt's a quiet place.\\pTake this for the road.",
                MsgboxDefault)
        .GiveItem(ItemTrailMix, 1)
        .SetFlag(FlagGotTrailMix)
        .Release()
        .End();
    welcome.AddTo(b);
    Script again(TownWelcome + "_again");
    again.Msgbox("Did the TRAIL MIX help?", MsgboxDefault).Release().End();
    again.AddTo(b);

    // Quotation marks and umlauts: the bytes the two character tables draw differently.
    Script walker(TownWalker);
    walker.Lock()
        .FacePlayer()
        .Msgbox("The cave up north is\nsaid to be “very” quiet.\\pA visitor called it\n“Höhle der Stille”.",
                MsgboxDefault)
        .ApplyMovement(2, TownWalker + "_steps")
        .Release()
        .End();
    walker.AddTo(b);
    // walk_up, walk_up, face_down (Emerald's movement bytes), step_end.
    b.AddScriptData(TownWalker + "_steps", ScriptData().U8(0x09).U8(0x09).U8(0x00).U8(0xFE));

    Script water(TownWater);
    water.Lock()
        .FacePlayer()
        .Msgbox("I'm watching the {COLOR 04}water{COLOR 02}.\\pDo you like water?", MsgboxYesNo)
        .Compare(VarResult, 1)
        .GotoIf(Equal, TownWater + "_yes")
        .Msgbox("Oh. I see.", MsgboxDefault)
        .Release()
        .End();
    water.AddTo(b);
    Script yes(TownWater + "_yes");
    yes.Msgbox("Me too! It's so\nquiet and calm.", MsgboxDefault).Release().End();
    yes.AddTo(b);

    // The trigger turns the player north once.
    Script trigger(TownTrigger);
    trigger.LockAll()
        .ApplyMovement(0xFF, TownTrigger + "_face")
        .Msgbox("ROUTE 1 lies to the north.", MsgboxDefault)
        .SetVar(0x4050, 1)
        .ReleaseAll()
        .End();
    trigger.AddTo(b);
    b.AddScriptData(TownTrigger + "_face", ScriptData().U8(0x01).U8(0xFE)); // face_up

    Script sign(TownSign);
    sign.Msgbox("TOLBREK TOWN\nA town for trying things out.", MsgboxSign).End();
    sign.AddTo(b);

    // Entering the town: the trigger is armed again until the item was taken.
    Script transition(TownTransition);
    transition.CheckFlag(FlagGotTrailMix).GotoIf(Equal, TownTransition + "_done").SetVar(0x4050, 0);
    transition.End();
    transition.AddTo(b);
    b.AddScriptData(TownTransition + "_done", ScriptData().U8(0x02));

    // Trainers: their scripts start with the battle.
    Script hiker(RouteHiker);
    const QString hikerIntro = hiker.Text("Hikers never get lost!");
    const QString hikerDefeat = hiker.Text("I got lost{PAUSE 20}...");
    hiker.TrainerBattle(0, 1, 1, {hikerIntro, hikerDefeat})
        .Msgbox("Maybe I should buy\na MAP CASE.", MsgboxAutoclose)
        .End();
    hiker.AddTo(b);

    Script youngster(RouteYoungster);
    const QString youngsterIntro = youngster.Text("You walked right into\nmy line of sight!");
    const QString youngsterDefeat = youngster.Text("Out of sight,\\lout of mind.");
    youngster.TrainerBattle(2, 2, 2, {youngsterIntro, youngsterDefeat, RouteYoungster + "_won"})
        .Msgbox("Let's battle again\nsome time.", MsgboxAutoclose)
        .End();
    youngster.AddTo(b);
    Script won(RouteYoungster + "_won");
    won.Msgbox("{PLAYER}, you're strong!", MsgboxDefault).Release().End();
    won.AddTo(b);

    Script merchant(RouteMerchant);
    merchant.Lock()
        .FacePlayer()
        .Msgbox("The cave is just ahead.\\pNeed a LANTERN?", MsgboxDefault)
        .Mart(RouteMerchant + "_goods")
        .Msgbox("Take care in there!", MsgboxDefault)
        .Release()
        .End();
    merchant.AddTo(b);
    ScriptData goods; // LANTERN, ROPE, TONIC
    goods.Align = 2;
    b.AddScriptData(RouteMerchant + "_goods", goods.U16(5).U16(4).U16(1).U16(0));

    Script routeSign(RouteSign);
    routeSign.Msgbox("ROUTE 1\nTOLBREK TOWN - QUIET CAVE", MsgboxSign).End();
    routeSign.AddTo(b);

    Script listener(CaveListener);
    listener.Msgbox("Shh{PAUSE 30}... listen\\lto the quiet.", MsgboxNpc).End();
    listener.AddTo(b);

    Script caveTrigger(CaveTrigger);
    caveTrigger.LockAll()
        .Msgbox("It is very quiet here.", MsgboxDefault)
        .SetVar(0x4051, 1)
        .ReleaseAll()
        .End();
    caveTrigger.AddTo(b);

    // The frame table's script runs while VAR 0x4051 is 0.
    Script frame(CaveFrame);
    frame.LockAll()
        .Msgbox("Your steps echo\nthrough the cave.", MsgboxDefault)
        .SetVar(0x4051, 1)
        .ReleaseAll()
        .End();
    frame.AddTo(b);
}

} // namespace SampleScripts
