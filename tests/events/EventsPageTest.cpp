#include "events/EventsPageFixture.h"

#include "events/EventTables.h"
#include "rom/Conversions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

TEST_F(EventsPageTest, TheSamplePeopleFillThePanel) {
    StartSample();
    ASSERT_GT(Events().Count(EventKind::Person), 0);
    const PeopleEvent& p = Events().People[0];
    EXPECT_EQ(In<QSpinBox>("TFrame_People", "Spin_Nr")->value(), p.Number);
    EXPECT_EQ(Text("TFrame_People", "Txt_PosX"), Hex(p.X, 4));
}

} // namespace
