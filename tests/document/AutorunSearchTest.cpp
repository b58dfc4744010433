// Autorun's search: the worst cases for the arches and the piers, and what it tells the results
// table as the cases roll.
#include "document/AutorunSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "support/AutorunCases.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"
#include "support/TestBridges.h"

using namespace autorun_test;
using test_bridges::ThreeSpanBridge;

namespace {

// One line per call of the run.
class ProgressLog : public IAutorunProgress {
public:
    // Each callback appends one line to lines, so a test can compare the whole order of calls as
    // one vector.
    void OnPassivePressureSet(bool on) override
    {
        lines.push_back(on ? "passive on" : "passive off");
    }
    void OnCaseStarting(int entry, int count, const CLoad& load) override
    {
        lines.push_back("start " + std::to_string(entry) + " of " + std::to_string(count) + " " +
                        load.GetName());
    }
    // The position goes through std::to_string, which prints six decimals, so a roll at 500 shows
    // as 500.000000 in the expected lines.
    void OnCaseRolled(int entry, const CLoad& load, bool ok, const RollLoadOutputs& out) override
    {
        lines.push_back("rolled " + std::to_string(entry) + " " + load.GetName() +
                        (ok ? " ok " : " failed ") + std::to_string(out.worstPosition));
    }

    std::vector<std::string> lines;
};

// A document with the bridge and count vehicles V0, V1, ... in its Autorun selection, and the
// search over it.
struct SearchRun {
    CTolvanDoc doc;
    ProgressLog progress;
    // Made only after the document holds the staged bridge and the Autorun selection, because the
    // constructor is handed the document.
    std::unique_ptr<CAutorunSearch> search;

    // Every vehicle gets the same pairs {0, 5.0} and {1500, 5.0}, so the cases differ only by name
    // and by what the roll returns for their index.
    SearchRun(const CStructure& bridge, int count, AutorunRoll roll)
    {
        StageBridge(doc, bridge);
        std::vector<std::unique_ptr<CLoad>> vehicles;
        for (int i = 0; i < count; ++i)
            vehicles.push_back(NamedVehicle("V" + std::to_string(i), {{0, 5.0}, {1500, 5.0}}));
        SelectForAutorun(doc, std::move(vehicles));
        search = std::make_unique<CAutorunSearch>(doc, std::move(roll));
    }
    // Runs over the search's own extent and reports to progress, which the tests read once Run
    // returns.
    void Run() { search->Run(search->GetExtent(), progress); }
    // The x of the first point of the road's overlay base line in the modified structure; the
    // worst-case table expects it wherever no case supplies a position.
    double FirstRoadX() const
    {
        return doc.GetModifiedStructure().GetRoad()->GetOverlayBaseLine().front().x;
    }
};

TEST(AutorunSearch, TellsThePassivePressureThenEachCaseAroundItsRoll)
{
    ScriptedMessageService messages;
    // Null until it is pointed at run.progress below; the roll lambda reads it only while Run is
    // rolling a case, which comes later.
    ProgressLog* log = nullptr;
    const AutorunRoll scripted = Scripted({{true, 500}, {false, 900}});
    // Wraps the scripted roll so a "roll" line lands in the same log, proving each roll falls
    // between its "start" and "rolled" lines.
    auto roll = [&](CStructure& s, const CFactors& f, double start, double end,
                    const std::vector<CLoad*>& loads, RollLoadOutputs& out) {
        log->lines.push_back("roll " + loads.at(0)->GetName());
        return scripted(s, f, start, end, loads, out);
    };
    SearchRun run(*ThreeSpanBridge(), 2, roll);
    log = &run.progress;
    // Before Run the search reports neither a finished run nor any pier rows.
    EXPECT_FALSE(run.search->HasRun());
    EXPECT_FALSE(run.search->HasPierRows());
    run.Run();
    // Passive pressure is reported once, off, before the first case; the second case's roll fails
    // and is still reported with its position 900.
    EXPECT_EQ(run.progress.lines,
              (std::vector<std::string>{"passive off", "start 0 of 2 V0", "roll V0",
                                        "rolled 0 V0 ok 500.000000", "start 1 of 2 V1", "roll V1",
                                        "rolled 1 V1 failed 900.000000"}));
    EXPECT_TRUE(run.search->HasRun());
    EXPECT_TRUE(run.search->HasPierRows());
}

// A scripted outcome per vehicle, and the case index and position the search must pick for the
// worst arch and the worst pier.
struct WorstCaseCase {
    const char* name;
    std::vector<Outcome> outcomes;
    int archCase;
    double archPosition; // NAN: the first point of the road's middle line
    int pierCase;
    double pierPosition;
};

// Lets gtest name a parameter by its name field in failure output.
void PrintTo(const WorstCaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutorunWorstCase : public ::testing::TestWithParam<WorstCaseCase> {};

TEST_P(AutorunWorstCase, DecidesTheArchAndThePierCase)
{
    ScriptedMessageService messages;
    const WorstCaseCase& c = GetParam();
    // One vehicle per scripted outcome, so case i is rolled with outcomes[i].
    SearchRun run(*ThreeSpanBridge(), static_cast<int>(c.outcomes.size()), Scripted(c.outcomes));
    run.Run();
    const double first = run.FirstRoadX();
    EXPECT_EQ(run.search->GetWorstArch().entry, c.archCase);
    EXPECT_EQ(run.search->GetWorstArch().position,
              std::isnan(c.archPosition) ? first : c.archPosition);
    EXPECT_EQ(run.search->GetWorstPier().entry, c.pierCase);
    EXPECT_EQ(run.search->GetWorstPier().position,
              std::isnan(c.pierPosition) ? first : c.pierPosition);
}

// By the expectations, the third value of an outcome decides the arch and the fifth the pier. All
// zeros leave both on case 0 at the first road point, not 500 or 700. With 0.4, 0.7, 0.6 the arch
// is case 1 at its second value 900, while fifth values 0.9, 0.8, 1.2 make the pier case 2 at its
// sixth value 1500. Equal values keep case 0. A failed roll (case 3) takes both at its second
// value 2500, and neither the later 2.0 and 3.0 nor the second failure displace it.
INSTANTIATE_TEST_SUITE_P(Cases, AutorunWorstCase,
                         ::testing::Values(WorstCaseCase{"NothingAboveZero",
                                                         {{true, 500, 0, -1, 0, 700},
                                                          {true, 900, 0, -1, 0, 1100}},
                                                         0,
                                                         NAN,
                                                         0,
                                                         NAN},
                                           WorstCaseCase{"LargestOffsetAndUtilisationApart",
                                                         {{true, 500, 0.4, -1, 0.9, 700},
                                                          {true, 900, 0.7, -1, 0.8, 1100},
                                                          {true, 1300, 0.6, -1, 1.2, 1500}},
                                                         1,
                                                         900,
                                                         2,
                                                         1500},
                                           WorstCaseCase{"TiesKeepTheEarlierCase",
                                                         {{true, 500, 0.7, -1, 0.9, 700},
                                                          {true, 900, 0.7, -1, 0.9, 1100}},
                                                         0,
                                                         500,
                                                         0,
                                                         700},
                                           WorstCaseCase{"TheFirstFailureDecidesBoth",
                                                         {{true, 500, 0.9, -1, 1.5, 700},
                                                          {true, 900, 0.3, -1, 0.4, 1100},
                                                          {true, 1300, 0.5, -1, 0.6, 1500},
                                                          {false, 2500, 0.1, -1, 0.2, 2700},
                                                          {true, 3300, 2.0, -1, 3.0, 3500},
                                                          {false, 4100, 0.1, -1, 0.2, 4300}},
                                                         3,
                                                         2500,
                                                         3,
                                                         2500}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
