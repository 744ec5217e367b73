// A class-library test add-on, as a user would install one: it puts an
// item after File > Export that opens a window of its own (with its own
// menu), and a step and a select package on the tool panel, the step
// package driving the select package, with a panel that shows the item.
// Built also as variants that refuse the load or refuse to be released.
#include "controls/ui/CmpPackButtons.h"
#include "tests/addons/TestAddOnControl.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

using namespace OrinAddOn;

namespace {

// What the callbacks and the exported test functions share. The widgets and the action can be
// destroyed from outside, so they are held by QPointer, which turns null by itself; each use has
// to allow for that.
struct State {
    TOrinManagerIF* manager = nullptr;
    QPointer<QMenuBar> mainMenu;
    QPointer<QAction> item;
    QPointer<TStepPackage> step;
    QPointer<TSelectPackage> select;
    QPointer<QLabel> shown;
    QPointer<QWidget> panel;
    QPointer<QWidget> form;
    SetFormMenuFn setFormMenu = nullptr;
    int changes = 0;
    bool japanese = false;
};
// One instance for the whole library, because the menu callback and the exported functions receive
// no object that could carry this state.
State g;

// "アドオン" in Shift-JIS.
const char kAddOnSjis[] = "\x83\x41\x83\x68\x83\x49\x83\x93";

// Counts the change even when the label is gone. The index starts at 0 and the text at 1, so index
// 0 shows "Item 1".
void ShowItem(int index)
{
    ++g.changes;
    if (g.shown)
        g.shown->setText(
            QString(g.japanese ? QStringLiteral("項目 %1") : QStringLiteral("Item %1")).arg(index + 1));
}

// Digits 1..5 as the select buttons' glyphs, kept as long as the package.
struct TGlyphs : QObject {
    using QObject::QObject;
    TImageList list { 16, 16 };
};

void AddGlyphs(TSelectPackage* package)
{
    // Made a child of the package, so that the image list lives as long as the buttons that were
    // given its address.
    auto* glyphs = new TGlyphs(package);
    for (int k = 1; k <= 5; ++k) {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setPen(QColor(0, 0, 128));
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(k));
        // Painting has to end before the pixmap is handed over, as the painter is still active on
        // it until then.
        painter.end();
        glyphs->list.Add(picture);
    }
    package->Buttons().SetImages(&glyphs->list);
}

// Reaches the MDI area through the window that holds the main menu, and does nothing when either
// is missing. There is at most one form: while it exists, choosing the item again only activates
// it.
void OpenForm(void*, QObject*)
{
    QWidget* window = g.mainMenu ? g.mainMenu->window() : nullptr;
    auto* area = window ? window->findChild<QMdiArea*>() : nullptr;
    if (!area)
        return;
    if (g.form) {
        // The form's parent is the subwindow that addSubWindow wrapped around it. If the parent is
        // something else the cast gives null, which leaves no subwindow active.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(g.form->parentWidget()));
        return;
    }
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("AddOnForm"));
    form->setWindowTitle(g.japanese ? QStringLiteral("アドオンの窓") : QStringLiteral("Add-on Window"));
    auto* layout = new QHBoxLayout(form);
    layout->addWidget(new QLabel(
        g.japanese ? QStringLiteral("アドオンが開いた窓です") : QStringLiteral("A window of the add-on"),
        form));
    auto* menu = new QMenu(form);
    QMenu* sub = menu->addMenu(g.japanese ? QStringLiteral("アドオン(&A)") : QStringLiteral("&Add-on"));
    sub->setObjectName(QStringLiteral("AddOnMenu"));
    QAction* next
        = sub->addAction(g.japanese ? QStringLiteral("次の項目(&N)") : QStringLiteral("&Next Item"));
    next->setObjectName(QStringLiteral("AddOnNext"));
    // Looks the package up when the item is triggered, not when the menu is built, so the menu may
    // outlive the package.
    QObject::connect(next, &QAction::triggered, [] {
        if (g.select)
            g.select->NextItem();
    });
    if (g.setFormMenu)
        g.setFormMenu(form, menu);
    // Wraps the form in a new QMdiSubWindow that becomes its parent; ReleaseVcl depends on this.
    QMdiSubWindow* child = area->addSubWindow(form);
    child->resize(320, 160);
    child->show();
    g.form = form;
}

void Attach(Entry, void*, void*, void*)
{
}

void SetManager(Entry, TOrinManagerIF* manager)
{
    g.manager = manager;
}

void BeforeDocument(Entry, TOrinManagerIF* manager)
{
    g.manager = manager;
}

// Gives up before making anything when a required argument is null. setFormMenu may be null, and
// OpenForm tests it before use.
int SetupVcl(Entry, QMenuBar* mainMenu, QWidget* toolPanel, InsertMenuItemAfterFn insertMenuItem,
    SetFormMenuFn setFormMenu, CreateToolPanelFn createPanel)
{
    g.mainMenu = mainMenu;
    g.setFormMenu = setFormMenu;
    if (!mainMenu || !toolPanel || !insertMenuItem || !createPanel)
        return 0;
    // The object name of the export item tells which main menu this is: "fmExport" selects the
    // Japanese texts, otherwise "fmExport1" is looked up. If neither exists, insertMenuItem is
    // called with a null item.
    QAction* exportItem = mainMenu->findChild<QAction*>(QStringLiteral("fmExport"));
    g.japanese = exportItem != nullptr;
    if (!exportItem)
        exportItem = mainMenu->findChild<QAction*>(QStringLiteral("fmExport1"));
    const std::string caption
        = g.japanese ? std::string(kAddOnSjis) + "\x82\xcc\x91\x8b(&W)..." : "&Add-on Window...";
    g.item = insertMenuItem(exportItem, caption.c_str(), OpenForm, nullptr);

    // Kind 1 is expected to give the step package, 2 the select package and 0 a plain panel. A
    // widget of another type is turned into null by the cast, and its setup below is skipped.
    QWidget* made = nullptr;
    createPanel(&made, 1);
    g.step = qobject_cast<TStepPackage*>(made);
    createPanel(&made, 2);
    g.select = qobject_cast<TSelectPackage*>(made);
    createPanel(&made, 0);
    g.panel = made;
    if (g.panel) {
        g.panel->resize(90, g.panel->height());
        g.shown = new QLabel(g.panel);
        g.shown->setAlignment(Qt::AlignCenter);
        (new QHBoxLayout(g.panel))->addWidget(g.shown);
        g.shown->setText(QStringLiteral("-"));
    }
    if (g.select) {
        g.select->resize(4 + 29 * 5, g.select->height());
        // Laid out now: the tool panel is not shown yet.
        g.select->Buttons().ResetButtons();
        AddGlyphs(g.select);
        g.select->SetOnChanging([](QObject*, int& index) { ShowItem(index); });
    }
    if (g.step) {
        g.step->resize(62, g.step->height());
        g.step->SetAssociate(g.select);
    }
#ifdef TEST_REFUSE_SETUP
    // Refuses only after the item, the panels and the glyphs have been made, so the host gets the
    // 0 with all of them in existence.
    return 0;
#else
    return 1;
#endif
}

int CanReleaseVcl(Entry)
{
#ifdef TEST_REFUSE_RELEASE
    return 0;
#else
    return 1;
#endif
}

// Deletes the subwindow when there is one, since deleting the form alone would leave an empty
// frame in the area; the form goes with it and g.form turns null. Without a form this deletes a
// null pointer, which does nothing. The menu item and the panels are not deleted here.
void ReleaseVcl(Entry)
{
    QWidget* sub = g.form ? g.form->parentWidget() : nullptr;
    delete (qobject_cast<QMdiSubWindow*>(sub) ? sub : g.form.data());
}

// Filled by position, so each function has to stay in the slot the interface gives it; inserting
// or dropping a line shifts all that follow.
const TOrinAddOnEntryTable kTable = {
    nullptr,
    BeforeDocument,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    SetManager,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    Attach,
    SetupVcl,
    ReleaseVcl,
    CanReleaseVcl,
};

// Static, so the pointer handed out by CreateEntryVcl holds while the library is loaded, and
// FreeEntryVcl has only to clear the caller's pointer.
TOrinAddOnEntry gEntry { &kTable };

} // namespace

ORIN_ADDON_EXPORT int LibraryType()
{
    return kClassLibrary;
}

ORIN_ADDON_EXPORT void CreateEntryVcl(TOrinAddOnEntry** entry)
{
    *entry = &gEntry;
}

ORIN_ADDON_EXPORT void FreeEntryVcl(TOrinAddOnEntry** entry)
{
    *entry = nullptr;
}

ORIN_ADDON_EXPORT QAction* TestClassAddOnItem()
{
    return g.item.data();
}

ORIN_ADDON_EXPORT QWidget* TestClassAddOnControl(int kind)
{
    // Any kind other than 0 and 1 gives the select package. The cast gives the unrelated package
    // types a common pointer type.
    return kind == 0 ? g.panel.data() : kind == 1 ? static_cast<QWidget*>(g.step.data()) : g.select.data();
}

ORIN_ADDON_EXPORT QWidget* TestClassAddOnForm()
{
    return g.form.data();
}

ORIN_ADDON_EXPORT int TestClassAddOnChanges()
{
    return g.changes;
}
