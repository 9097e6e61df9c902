// The variable table and the mark records.
#include "editor/FuncDataList.h"
#include "simulation/SimVarList.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SimVarList, EmptyTableAndOutOfRangeIndexesGiveNeutralResults) {
    SimVarList table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.FindByName("a"), -1);
    table.SetMonitor(SimVarParameter, "a", false);
    EXPECT_EQ(table.FindByName("b"), -1);
    // With one record in the table, -1 lies just before the valid range and 1 just past it.
    for (int index : {-1, 1}) {
        EXPECT_EQ(table.Get(index), nullptr);
        EXPECT_EQ(table.GetName(index), nullptr);
        EXPECT_EQ(table.GetGenerator(index), nullptr);
        EXPECT_EQ(table.GetGraph(index), nullptr);
        EXPECT_FALSE(table.IsInput(index));
        EXPECT_FALSE(table.IsMonitor(index));
        EXPECT_FALSE(table.IsGraphWanted(index));
        EXPECT_FALSE(table.IsGraphShown(index));
        EXPECT_EQ(table.GetInitialValue(index), 0.0);
        EXPECT_EQ(table.GetIncrement(index), 0.0);
        EXPECT_EQ(table.GetValue(index), 0.0);
        EXPECT_EQ(table.GetKind(index), 0);
        // Changes through a bad index must do nothing. The count of 1 after the loop shows that
        // neither removal took the existing record.
        table.SetValue(index, 5.0);
        table.SetGraphShown(index, true);
        table.RemoveAt(index);
        table.RemoveInput(index);
    }
    EXPECT_EQ(table.Count(), 1);
}

// The second call finds the record by name and adds the input role to it, so the count stays 1.
// The later call also decides the kind, here file level in place of parameter.
TEST(SimVarList, RolesAccumulateOnOneRecordAndTheLastRoleRemovesIt) {
    SimVarList table;
    table.SetMonitor(SimVarParameter, "a", false);
    table.SetInput(SimVarFileLevel, "a", 0.5, 2.0, "sin(x)");
    ASSERT_EQ(table.Count(), 1);
    EXPECT_TRUE(table.IsMonitor(0));
    EXPECT_TRUE(table.IsInput(0));
    EXPECT_EQ(table.GetKind(0), SimVarFileLevel);
    EXPECT_EQ(table.GetInitialValue(0), 0.5);
    EXPECT_EQ(table.GetIncrement(0), 2.0);
    EXPECT_EQ(*table.GetGenerator(0), "sin(x)");
    // The current value is separate from the initial value: it is still 0.0 although the input
    // starts at 0.5.
    EXPECT_EQ(table.GetValue(0), 0.0);

    // The record stays while the monitor role is left. Removing that one as well drops the record,
    // and the name is no longer found.
    table.RemoveInput(0);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_FALSE(table.IsInput(0));
    EXPECT_TRUE(table.IsMonitor(0));
    table.RemoveMonitor(0);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.FindByName("a"), -1);
}

// SetInput works on the existing record here, so it must leave the graph flags of the monitor role
// alone.
TEST(SimVarList, MonitorSettingsSurviveBecomingAnInput) {
    SimVarList table;
    table.SetMonitor(SimVarParameter, "m", true);
    table.SetGraphShown(0, true);
    table.SetInput(SimVarParameter, "m", 1, 1, "x");
    EXPECT_TRUE(table.IsGraphWanted(0));
    EXPECT_TRUE(table.IsGraphShown(0));
}

// The order p1, g, p2, return loses indexes 0 and 2, so g moves from 1 to 0 and return from 3 to
// 1. Indexes held from before a removal are stale. p2 is an input and p1 a monitor: the kind
// decides, not the role.
TEST(SimVarList, RemoveKindKeepsTheOthersInOrder) {
    SimVarList table;
    table.SetMonitor(SimVarParameter, "p1", false);
    table.SetMonitor(SimVarFileLevel, "g", false);
    table.SetInput(SimVarParameter, "p2", 0, 0, "x");
    table.SetMonitor(SimVarReturn, "return", false);
    table.RemoveKind(SimVarParameter);
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(*table.GetName(0), "g");
    EXPECT_EQ(*table.GetName(1), "return");
    EXPECT_EQ(table.FindByName("return"), 1);
    EXPECT_EQ(table.FindByName("p2"), -1);
    table.RemoveKind(SimVarFileLevel);
    table.RemoveKind(SimVarReturn);
    EXPECT_EQ(table.Count(), 0);
}

TEST(SimVarList, NamesCompareExactly) {
    SimVarList table;
    table.SetMonitor(SimVarFileLevel, "Speed", false);
    table.SetMonitor(SimVarFileLevel, "speed", false);
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.FindByName("speed"), 1);
    // StoreValue returns whether the name was found. An unknown name is refused and adds no
    // record.
    EXPECT_TRUE(table.StoreValue("Speed", 1.5));
    EXPECT_FALSE(table.StoreValue("SPEED", 1.5));
    EXPECT_EQ(table.GetValue(0), 1.5);
    EXPECT_EQ(table.GetValue(1), 0.0);
}

// The reader thread stores values while the UI thread changes membership: no record is used after it
// is gone (the sanitizer build checks this), and the records that stay keep their values.
TEST(SimVarList, ValuesStoredFromAnotherThreadWhileMembershipChanges) {
    SimVarList table;
    // Added before the thread starts and never removed, so it keeps index 0 however often the
    // record behind it comes and goes.
    table.SetMonitor(SimVarFileLevel, "kept", false);
    std::thread reader([&table] {
        for (int i = 0; i < 20000; ++i) {
            table.StoreValue("kept", double(i));
            // The result is ignored because the record may or may not exist at this moment. Both
            // outcomes are valid.
            table.StoreValue("churn", double(i));
        }
    });
    for (int i = 0; i < 2000; ++i) {
        table.SetMonitor(SimVarFileLevel, "churn", false);
        // The index stays right between the search and the removal because only this thread
        // changes membership.
        table.RemoveMonitor(table.FindByName("churn"));
        (void)table.GetValue(0);
    }
    // Joined before the checks, so the last store, with i = 19999, is certain to have happened.
    reader.join();
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.GetValue(0), 19999.0);
}

TEST(FuncDataList, RecordsKeepTheirMarksAndWires) {
    FuncDataList list;
    // A null record is ignored and does not take up an index.
    list.Add(nullptr);
    EXPECT_EQ(list.Count(), 0);
    auto* first = new FuncData("/m/SVG/a_main.svg");
    first->AddDataMark(10, 20);
    first->AddMonitorMark(30, 40);
    // Four coordinates, then the two numbers that GetWire returns as data and monitor. The -1 must
    // come back unchanged.
    first->AddWire(1, 2, 3, 4, 0, -1);
    list.Add(first);
    list.Add(new FuncData("/m/SVG/a_f.svg"));
    EXPECT_EQ(list.IndexOf("/m/SVG/a_f.svg"), 1);
    // The list hands back the very object that was added, not a copy.
    EXPECT_EQ(list.FindByName("/m/SVG/a_main.svg"), first);
    EXPECT_EQ(list.FindByName("/m/SVG/none.svg"), nullptr);

    int x = 0, y = 0, x2 = 0, y2 = 0, data = 0, monitor = 0;
    EXPECT_TRUE(first->GetDataMark(0, x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_TRUE(first->GetMonitorMark(0, x, y));
    EXPECT_EQ(x, 30);
    // Index 1 is past the only data mark. Data and monitor marks are counted separately, so the
    // monitor mark does not fill the gap.
    EXPECT_FALSE(first->GetDataMark(1, x, y));
    EXPECT_TRUE(first->GetWire(0, x, y, x2, y2, data, monitor));
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(data, 0);
    EXPECT_EQ(monitor, -1);
    EXPECT_EQ(first->GetWireCount(), 1);

    // Removing an unknown name changes nothing. Removing the first record then moves the other
    // from index 1 to 0.
    list.RemoveByName("/m/SVG/none.svg");
    EXPECT_EQ(list.Count(), 2);
    list.RemoveByName("/m/SVG/a_main.svg");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->name, "/m/SVG/a_f.svg");
    EXPECT_EQ(list.Get(1), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
