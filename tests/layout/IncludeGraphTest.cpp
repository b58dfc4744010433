// The folders of the source tree keep their layers: the include rules checked on the tree
// itself, and on small trees that break each rule once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "IncludeGraph.h"
#include "support/TempFolder.h"

namespace {

// Module cycles the tree still has, each by its modules in name order.
const std::set<std::string> kKnownModuleCycles = {};

// Checks the rules on the program's own tree. Each problem is reported as its own failure, so one
// run lists all of them.
TEST(IncludeGraphTest, SourceTreeKeepsItsLayers)
{
    const IncludeGraph graph(TOLVAN_SOURCE_ROOT, TOLVAN_QT_HEADERS);
    for (const std::string& problem : graph.Problems(kKnownModuleCycles))
        ADD_FAILURE() << problem;
}

// A path under the temporary folder and the text written to that file.
struct File {
    const char* path;
    const char* text;
};

// The problems are listed in the exact order Problems returns them: include checks by file and
// line, then layer checks by source folder and target folder name, then folder cycles, then module
// cycles.
struct Case {
    const char* name;
    std::vector<File> files;
    std::vector<std::string> problems;
};

// Stand-ins for three Qt modules.
const std::vector<File> kQt = {
    {"qt/QtCore/QString", ""}, {"qt/QtGui/QPainter", ""}, {"qt/QtWidgets/QLabel", ""}};

// In the "model below the assessment" case the cycle is printed from assessment, the first node in
// name order. Angled "<../x.h>" is not flagged. "qt/Q.h" resolves beside platform/P.cpp to
// platform/qt, which ranks higher. model/view/V.h is found before the root's view/V.h, so it stays
// inside model. In "cycle of two modules", C.cpp including C.h is the same module and adds no
// edge, and every file sits in one folder, so only a module cycle appears. Blank or comment first
// lines push the reported line to 2.
TEST(IncludeGraphTest, EachRuleNamesTheFileAndLineOrTheCycle)
{
    // The sound tree touches every allowed step between layers. platform/qt and document may use
    // QtCore headers, and only gui uses widget and gui modules. src/tests/T.cpp breaks the rules
    // but is not read, because files under tests/ are skipped.
    const std::vector<Case> cases = {
        {"sound tree",
         {{"src/model/A.h", "#include <vector>\n#include \"platform/P.h\"\n"},
          {"src/platform/P.h", ""},
          {"src/assessment/S.h", "#include \"model/A.h\"\n#include \"platform/P.h\"\n"},
          {"src/platform/qt/S.h", "#include <QString>\n"},
          {"src/document/D.cpp", "#include <QString>\n#include \"model/A.h\"\n"},
          {"src/document/D.h", "#include \"report/R.h\"\n"},
          {"src/report/R.h", "#include \"app/A.h\"\n"},
          {"src/app/A.h", "#include \"assessment/S.h\"\n"},
          {"src/view/V.h", "#include \"document/D.h\"\n"},
          {"src/input/I.h", "#include \"document/D.h\"\n"},
          {"src/commands/C.h", "#include \"view/V.h\"\n#include \"input/I.h\"\n"},
          {"src/gui/view/W.h", "#include \"commands/C.h\"\n"},
          {"src/gui/view/W.cpp", "#include <QLabel>\n#include <QPainter>\n"},
          {"src/tests/T.cpp", "#include <QLabel>\n#include \"gui/view/W.cpp\"\n"}},
         {}},
        {"Qt in the core",
         {{"src/model/A.h", "// model\n#include <QString>\n"}},
         {"model/A.h:2: <QString> is a Qt include in the Qt-free core"}},
        {"widget outside gui",
         {{"src/input/I.cpp", "#include <QLabel>\n#include <QtWidgets/QLabel>\n"}},
         {"input/I.cpp:1: <QLabel> is a widget include outside gui/",
          "input/I.cpp:2: <QtWidgets/QLabel> is a widget include outside gui/"}},
        {"beyond Qt Core outside gui",
         {{"src/view/V.cpp", "  #  include <QPainter>\n"}},
         {"view/V.cpp:1: <QPainter> is beyond Qt Core (QtGui) outside gui/"}},
        {"higher layer",
         {{"src/model/M.cpp", "#include \"document/D.h\"\n"}, {"src/document/D.h", ""}},
         {"model/M.cpp:1: model includes the higher layer document"}},
        {"model below the assessment",
         {{"src/model/Arch.h", "#include \"model/Hinge.h\"\n#include \"assessment/Solver.h\"\n"},
          {"src/model/Hinge.h", ""},
          {"src/assessment/Solver.h", "#include \"model/Arch.h\"\n"}},
         {"model/Arch.h:2: model includes the higher layer assessment",
          "cycle: assessment -> model (assessment/Solver.h:1) -> assessment (model/Arch.h:2)",
          "module cycle: assessment/Solver -> model/Arch (assessment/Solver.h:1) -> "
          "assessment/Solver (model/Arch.h:2)"}},
        {"platform below the model",
         {{"src/platform/P.h", "#include \"model/A.h\"\n"}, {"src/model/A.h", ""}},
         {"platform/P.h:1: platform includes the higher layer model"}},
        {"shared widgets include another widget folder",
         {{"src/gui/shared/S.cpp", "#include \"gui/app/App.h\"\n"}, {"src/gui/app/App.h", ""}},
         {"gui/shared/S.cpp:1: gui/shared includes the widget folder gui/app"}},
        {"a parent folder in a quoted include",
         {{"src/model/M.h", "#include <../x.h>\n#include \"../assessment/S.h\"\n"},
          {"src/assessment/S.h", ""}},
         {"model/M.h:2: \"../assessment/S.h\" climbs to a parent folder; name it from the root",
          "model/M.h:2: model includes the higher layer assessment"}},
        {"a subfolder named from the including file's folder",
         {{"src/platform/P.cpp", "#include \"qt/Q.h\"\n"}, {"src/platform/qt/Q.h", ""}},
         {"platform/P.cpp:1: platform includes the higher layer platform/qt"}},
        {"the including file's folder before the root",
         {{"src/model/M.cpp", "#include \"view/V.h\"\n"},
          {"src/model/view/V.h", ""},
          {"src/view/V.h", ""}},
         {}},
        {"the logic folders keep their order",
         {{"src/view/V.cpp", "#include \"input/I.h\"\n"},
          {"src/input/I.h", "#include \"view/V.h\"\n"},
          {"src/view/V.h", ""},
          {"src/report/R.cpp", "#include \"document/D.h\"\n"},
          {"src/document/D.h", "#include \"input/I.h\"\n"},
          {"src/app/A.cpp", "#include \"report/R.h\"\n"},
          {"src/report/R.h", ""},
          {"src/input/J.cpp", "#include \"commands/C.h\"\n"},
          {"src/commands/C.h", "#include \"gui/G.h\"\n"},
          {"src/gui/G.h", ""}},
         {"app/A.cpp:1: app includes the higher layer report",
          "commands/C.h:1: commands includes the higher layer gui",
          "document/D.h:1: document includes the higher layer input",
          "input/J.cpp:1: input includes the higher layer commands",
          "input/I.h:1: input includes view, which lies beside it",
          "report/R.cpp:1: report includes the higher layer document",
          "view/V.cpp:1: view includes input, which lies beside it",
          "cycle: input -> view (input/I.h:1) -> input (view/V.cpp:1)",
          "module cycle: input/I -> view/V (input/I.h:1) -> input/I (view/V.cpp:1)"}},
        {"cycle of two modules",
         {{"src/model/A.h", "#include \"model/B.h\"\n"},
          {"src/model/B.h", ""},
          {"src/model/B.cpp", "#include \"A.h\"\n"},
          {"src/model/C.cpp", "#include \"C.h\"\n#include \"A.h\"\n"},
          {"src/model/C.h", ""}},
         {"module cycle: model/A -> model/B (model/A.h:1) -> model/A (model/B.cpp:1)"}},
        {"cycle of three folders",
         {{"src/document/D.h", "#include \"report/R.h\"\n"},
          {"src/report/R.cpp", "\n#include \"view/V.h\"\n"},
          {"src/report/R.h", ""},
          {"src/view/V.h", "#include \"document/D.h\"\n"}},
         {"report/R.cpp:2: report includes the higher layer view",
          "cycle: document -> report (document/D.h:1) -> view (report/R.cpp:2) -> document "
          "(view/V.h:1)",
          "module cycle: document/D -> report/R (document/D.h:1) -> view/V (report/R.cpp:2) -> "
          "document/D (view/V.h:1)"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // The Qt folders are written outside src, so they are only searched as module folders and
        // never read as sources. Rooting the graph at src makes the paths in the problems start
        // without "src/".
        for (const std::vector<File>& files : {kQt, c.files}) {
            for (const File& file : files)
                folder.Write(file.path, file.text);
        }
        const IncludeGraph graph(folder.Path() / "src", folder.Path() / "qt");
        // The whole vector is compared, so an extra, missing or reordered problem fails the case.
        EXPECT_EQ(graph.Problems(), c.problems) << c.name;
    }
}

TEST(IncludeGraphTest, AKnownModuleCyclePassesUntilItIsGone)
{
    TempFolder folder;
    folder.Write("src/model/A.h", "#include \"model/B.h\"\n");
    folder.Write("src/model/B.h", "");
    folder.Write("src/model/B.cpp", "#include \"A.h\"\n");
    const IncludeGraph graph(folder.Path() / "src", folder.Path() / "qt");
    // "model/A model/B" names the real cycle by its modules in name order joined by a space, so it
    // passes. "model/C model/D" matches no cycle and is the only problem reported.
    EXPECT_EQ(graph.Problems({"model/A model/B", "model/C model/D"}),
              std::vector<std::string>{
                  "known module cycle: model/C model/D is gone; take it off the list"});
}

} // namespace
