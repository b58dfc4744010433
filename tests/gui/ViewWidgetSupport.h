// Helpers of the graphical view's widget tests: the started application with an example
// bridge maximised in its window, stand-in dialogs for every kind the view opens, and the
// points of the bridge in the view's pixels.
#pragma once

#include <QDialog>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>
#include <map>
#include <string>
#include <vector>

#include "FramesTestSupport.h"
#include "assessment/Load.h"
#include "gui/frames/ParameterForm.h"
#include "gui/frames/ZoomCombo.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewDialogFactories.h"
#include "model/Structure.h"

// Stand-ins for the dialogs other parts of the program provide, for the application to hand
// its views; it adds its own windows (report, zoom box, closing). Outlives that application.
class StubDialogs {
public:
    StubDialogs()
    {
        ViewDialogFactories& f = m_factories;
        f.propertySheet = [this](CTolvanView& view, int page, bool wizard) {
            opened.push_back("sheet " + std::to_string(page) + (wizard ? " wizard" : ""));
            return sheet ? sheet(view, page, wizard) : accept;
        };
        f.documentDialogs = {{DocumentDialog::SegmentCount, Modal("segments")},
                             {DocumentDialog::Notes, Modal("notes")},
                             {DocumentDialog::DistributionParameters, Modal("distribution")}};
        f.loadCases = [this](CTolvanDoc& doc, QWidget*) {
            opened.push_back("loads");
            return loadCases ? loadCases(doc) : accept;
        };
        f.autorunSelection = Modal("autorun selection");
        f.options = [this](QWidget*) {
            opened.push_back("options");
            return accept;
        };
        f.loadPosition = [this](CTolvanDoc&, QWidget*, int position) -> std::optional<int> {
            opened.push_back("position " + std::to_string(position));
            return accept ? std::optional<int>(enteredPosition) : std::nullopt;
        };
        f.archModify = [this](CTolvanView& v, int span) { return Modeless(v, "arch", span); };
        f.thrustModify = [this](CTolvanView& v, int span) { return Modeless(v, "thrust", span); };
        f.structureModify = [this](CTolvanView& v) { return Modeless(v, "structure", -1); };
        f.safetyFactorsModify = [this](CTolvanView& v) { return Modeless(v, "factors", -1); };
        f.autorunResults = [this](CTolvanView& v) {
            AutorunResultsDialog results;
            static_cast<ModelessDialog&>(results) = Modeless(v, "autorun results", -1);
            results.runAutorun = [this] {
                opened.push_back("run autorun");
                if (autorun)
                    autorun();
            };
            return results;
        };
    }

    const ViewDialogFactories& Factories() const { return m_factories; }

    // The answer of every modal stand-in.
    bool accept = true;
    int enteredPosition = 0;
    // What the property sheet does (its answer), when set.
    std::function<bool(CTolvanView&, int, bool)> sheet;
    std::function<bool(CTolvanDoc&)> loadCases;
    std::function<void()> autorun;
    // What was opened, in order ("sheet 2", "arch 1", ...).
    std::vector<std::string> opened;
    // Refreshes per modeless dialog name ("arch 0").
    std::map<std::string, int> refreshes;
    // Names of the modeless dialogs in the order they were destroyed.
    std::vector<std::string> destroyed;

private:
    std::function<bool(CTolvanDoc&, QWidget*)> Modal(const std::string& name)
    {
        return [this, name](CTolvanDoc&, QWidget*) {
            opened.push_back(name);
            return accept;
        };
    }
    ModelessDialog Modeless(CTolvanView& view, const std::string& kind, int span)
    {
        const std::string name = span >= 0 ? kind + " " + std::to_string(span) : kind;
        opened.push_back(name);
        auto* dialog = new QDialog(&view);
        dialog->setObjectName(QString::fromStdString(name));
        dialog->setWindowTitle(QString::fromStdString(name));
        dialog->resize(200, 80);
        QObject::connect(dialog, &QObject::destroyed, &m_context,
                         [this, name] { destroyed.push_back(name); });
        return ModelessDialog{dialog, [this, name] { ++refreshes[name]; }};
    }

    ViewDialogFactories m_factories;
    QObject m_context; // ends the connections to dialogs that outlive the stand-ins
};

// The application with an example open, its document window maximised.
class ViewApp {
public:
    // dialogs: stand-ins the application hands its views in place of its own.
    explicit ViewApp(const char* example, const ViewDialogFactories& dialogs = {})
        : m_app(example, AppServices{.viewDialogs = dialogs})
    {
        if (!m_app.Started() || !m_app.App().GetActiveFrame())
            return;
        m_app.Frame().resize(1280, 860);
        m_app.App().GetActiveFrame()->showMaximized();
        FramesApp::Settle();
    }

    FramesApp& App() { return m_app; }
    CTolvanDoc& Doc() { return *m_app.Document(); }
    CTolvanView& View() { return *m_app.Splitter()->GetView(); }
    // The parameter form's Set button, or null.
    QPushButton* FormSetButton()
    {
        for (QPushButton* button :
             m_app.Splitter()->GetParameterForm()->findChildren<QPushButton*>())
            if (button->text() == "&Set")
                return button;
        return nullptr;
    }
    QWidget* Viewport() { return View().viewport(); }
    // The pixel of the viewport that shows a model point (mm).
    QPoint At(double x, double y)
    {
        const CPoint p = View().LogicalToDevice(CPoint{static_cast<int>(x), static_cast<int>(y)});
        return QPoint(p.x, p.y);
    }
    // A point on a load's first wheel.
    QPoint OnWheel(int load)
    {
        const CAxle& axle = Doc().GetActiveLoad(load).GetAxle(0);
        return At(axle.GetWheelCentre().x, axle.GetWheelCentre().y + 200);
    }
    // A two-axle lorry with its first axle at x; its index.
    int AddLorry(double x, int direction = 1, int axles = 2)
    {
        auto load = std::make_unique<CLoad>("Lorry", axles, 10.0);
        for (int i = 0; i < axles; ++i)
            load->SetAxle(i, 1800 * i, 5.0);
        load->SetDirection(direction);
        CDoublePoint last;
        load->PlaceAt(last, x, *Doc().GetModifiedStructure().GetRoad());
        Doc().AddActiveLoad(std::move(load));
        Doc().ReassessLiveLoads(true);
        return Doc().GetActiveLoadCount() - 1;
    }
    // The context menu the view shows, or null.
    QMenu* ContextMenu() { return View().findChild<QMenu*>(); }
    void CloseContextMenu()
    {
        if (QMenu* menu = ContextMenu())
            menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void RightClick(const QPoint& p)
    {
        QTest::mouseClick(Viewport(), Qt::RightButton, {}, p);
        FramesApp::Settle();
    }
    // sideways: the turn comes as a horizontal one, as some platforms send it with Shift.
    void Wheel(const QPoint& p, int delta, Qt::KeyboardModifiers modifiers, bool sideways = false)
    {
        const QPoint angle = sideways ? QPoint(delta, 0) : QPoint(0, delta);
        QWheelEvent event(p, Viewport()->mapToGlobal(p), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &event);
    }
    // The texts of a menu's items, "-" for a separator, "(grey)" after a disabled one.
    static QStringList Items(const QMenu& menu)
    {
        QStringList items;
        for (const QAction* action : menu.actions())
            items << (action->isSeparator()
                          ? QStringLiteral("-")
                          : action->text() + (action->isEnabled() ? "" : " (grey)"));
        return items;
    }

private:
    FramesApp m_app;
};

// Whether the main window enables the command.
inline bool Enabled(ViewApp& app, unsigned id)
{
    return app.App().Frame().UpdateCommand(id).enabled;
}

// The view with its context menu drawn at the click (a viewport point), as the user sees them
// together; the small offscreen screen would push the menu itself aside.
inline bool SaveViewWithMenu(CTolvanView& view, QMenu& menu, const QPoint& click,
                             const QString& name)
{
    QImage image = view.grab().toImage();
    QPainter painter(&image);
    painter.drawPixmap(view.viewport()->mapTo(&view, click), menu.grab());
    painter.end();
    return image.save(ScreenshotPath(name));
}
