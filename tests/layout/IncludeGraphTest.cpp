// The folders of the source tree keep their layers: the include rules checked on the tree
// itself, and on small trees that break each rule once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IncludeGraph.h"
#include "support/TempFolder.h"

namespace {

TEST(IncludeGraphTest, SourceTreeKeepsItsLayers)
{
    const IncludeGraph graph(TOLVAN_SOURCE_ROOT, TOLVAN_QT_HEADERS);
    for (const std::string& problem : graph.Problems())
        ADD_FAILURE() << problem;
}

struct File {
    const char* path;
    const char* text;
};

struct Case {
    const char* name;
    std::vector<File> files;
    std::vector<std::string> problems;
};

// Stand-ins for three Qt modules.
const std::vector<File> kQt = {
    {"qt/QtCore/QString", ""}, {"qt/QtGui/QPainter", ""}, {"qt/QtWidgets/QLabel", ""}};

TEST(IncludeGraphTest, EachRuleNamesTheFileAndLineOrTheCycle)
{
    const std::vector<Case> cases = {
        {"sound tree",
         {{"src/model/A.h", "#include <vector>\n#include \"platform/P.h\"\n"},
          {"src/platform/P.h", ""},
          {"src/assessment/S.h", "#include \"model/A.h\"\n#include \"platform/P.h\"\n"},
          {"src/platform/qt/S.h", "#include <QString>\n"},
          {"src/document/D.cpp", "#include <QString>\n#include \"model/A.h\"\n"},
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
          "cycle: assessment -> model (assessment/Solver.h:1) -> assessment (model/Arch.h:2)"}},
        {"platform below the model",
         {{"src/platform/P.h", "#include \"model/A.h\"\n"}, {"src/model/A.h", ""}},
         {"platform/P.h:1: platform includes the higher layer model"}},
        {"shared widgets include another widget folder",
         {{"src/gui/shared/S.cpp", "#include \"gui/app/App.h\"\n"}, {"src/gui/app/App.h", ""}},
         {"gui/shared/S.cpp:1: gui/shared includes the widget folder gui/app"}},
        {"cycle of three folders",
         {{"src/document/D.h", "#include \"report/R.h\"\n"},
          {"src/report/R.cpp", "\n#include \"view/V.h\"\n"},
          {"src/report/R.h", ""},
          {"src/view/V.h", "#include \"document/D.h\"\n"}},
         {"cycle: document -> report (document/D.h:1) -> view (report/R.cpp:2) -> document "
          "(view/V.h:1)"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const std::vector<File>& files : {kQt, c.files}) {
            for (const File& file : files)
                folder.Write(file.path, file.text);
        }
        const IncludeGraph graph(folder.Path() / "src", folder.Path() / "qt");
        EXPECT_EQ(graph.Problems(), c.problems) << c.name;
    }
}

} // namespace
