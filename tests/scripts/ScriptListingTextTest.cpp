#include "rom/UiText.h"
#include "scripts/ScriptListingText.h"

#include <gtest/gtest.h>

namespace {

// A listing with everything a line can carry, and texts that HTML must
// escape: a branch that closes a loop, a word not in the ROM, a trainer
// text without its end, a note; a pointer outside the image; the cut-off.
ScriptListing EveryPart() {
    ScriptLine message;
    message.Offset = 0x10;
    message.Length = 5;
    message.Command = "msgbox";
    message.Args.push_back({"0x08000020", RomOffset(0x20), false, true});
    message.Args.push_back({"a<b & \"c\"", std::nullopt, true, false});
    message.Details.push_back({ScriptDetailKind::Text, BattleWord::Intro, "Hi & <bye>", false});
    ScriptLine end;
    end.Offset = 0x15;
    end.Length = 1;
    end.Command = "end";
    end.Note = ScriptNote::RomEnd;
    DecodedScript inRom;
    inRom.Pointer = 0x08000010;
    inRom.Offset = 0x10;
    inRom.InLoop = true;
    inRom.Lines = {message, end};
    DecodedScript outside;
    outside.Pointer = 0x09FFFFFF;
    outside.End = ScriptEnd::NotInRom;
    return {{inRom, outside}, ListingCut::Scripts};
}

TEST(ScriptListingText, WritesEveryPartAsTextAndAsEscapedHtml) {
    const UiText texts;
    const std::map<uint32_t, QString> labels{{0x08000010, "Tor <1>"}};
    const ScriptListing listing = EveryPart();
    EXPECT_EQ(ScriptListingText::Format(listing, texts, false, labels).toStdString(),
              "Skript 0x08000010 - Tor <1> (Schleife):\n"
              "0x08000010  msgbox 0x08000020 \u21BB, a<b & \"c\" (nicht im ROM)\n"
              "            Einleitung: \"Hi & <bye>\"  ; ohne Endmarke\n"
              "0x08000015  end  ; hier endet das ROM\n"
              "\n"
              "Skript 0x09FFFFFF:\n"
              "            Die Adresse liegt nicht im ROM.\n"
              "\n"
              "Mehr als 4096 Skripte: die übrigen sind nicht aufgeführt.\n");
    EXPECT_EQ(ScriptListingText::Format(listing, texts, true, labels).toStdString(),
              "<pre><a name=\"0x08000010\"></a><b>Skript 0x08000010 - Tor &lt;1&gt; (Schleife):</b>\n"
              "<span style=\"color:#777777\">0x08000010</span>  msgbox "
              "<a href=\"script:0x08000020\">0x08000020</a> \u21BB, a&lt;b &amp; &quot;c&quot; (nicht im ROM)\n"
              "            Einleitung: \"Hi &amp; &lt;bye&gt;\"<span style=\"color:#7a5c00\">  ; ohne Endmarke</span>\n"
              "<span style=\"color:#777777\">0x08000015</span>  end<span style=\"color:#7a5c00\">  ; hier endet das "
              "ROM</span>\n"
              "\n"
              "<b>Skript 0x09FFFFFF:</b>\n"
              "            Die Adresse liegt nicht im ROM.\n"
              "\n"
              "Mehr als 4096 Skripte: die übrigen sind nicht aufgeführt.</pre>");
    EXPECT_EQ(ScriptListingText::Format({}, texts, false), "\n");
    EXPECT_EQ(ScriptListingText::Format({}, texts, true), "<pre></pre>");
}

} // namespace
