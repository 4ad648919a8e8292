#pragma once

#include "app/ShellWindow.h"

#include <QAction>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

// The smallest shell a page or tool window installs into: five empty pages,
// items made when first asked for and enabled once wired, and a status bar
// whose texts a test reads. No menus, no map list, no other subsystem.
class TestShell : public ShellWindow {
public:
    explicit TestShell(Session& session) : ShellWindow(session) {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        Top = new QVBoxLayout;
        layout->addLayout(Top);
        Tabs = new QTabWidget(central);
        layout->addWidget(Tabs);
        for (int i = 0; i < 5; ++i) {
            auto* area = new QScrollArea(Tabs);
            auto* page = new QWidget;
            Layouts.append(new QVBoxLayout(page));
            area->setWidget(page);
            area->setWidgetResizable(true);
            Areas.append(area);
            Tabs->addTab(area, QString::number(i));
        }
        Left = new QWidget(central);
        LeftBox = new QVBoxLayout(Left);
        setCentralWidget(central);
        Tools = addToolBar("tools");
        MapButton = new QPushButton(central);
        BankButton = new QPushButton(central);
    }

    QTabWidget* Pages() const override { return Tabs; }
    QVBoxLayout* PageLayout(int page) const override { return Layouts.value(page); }
    void AddToPage(int page, QWidget* widget, int stretch = 0) override {
        Layouts[page]->addWidget(widget, stretch);
    }
    QScrollArea* ScrollAreaOf(int page) const override { return Areas.value(page); }
    QVBoxLayout* LeftLayout() const override { return LeftBox; }
    QWidget* LeftPanelWidget() const override { return Left; }
    void OfferLeftPanelWidth(int) override {}
    QVBoxLayout* TopBarLayout() const override { return Top; }
    QToolBar* ToolBar() const override { return Tools; }

    QAction* Action(const QString& objectName) const override {
        QAction*& action = Items[objectName];
        if (!action) {
            action = new QAction(objectName, const_cast<TestShell*>(this));
            action->setObjectName(objectName);
            action->setEnabled(false);
        }
        return action;
    }
    void Wire(const QString& objectName, std::function<void()> handler) override {
        QAction* action = Action(objectName);
        QObject::connect(action, &QAction::triggered, this, [handler] { handler(); });
        Wired.insert(objectName, true);
        action->setEnabled(true);
    }
    void SetItemEnabled(const QString& objectName, bool enabled) override {
        Action(objectName)->setEnabled(enabled && Wired.value(objectName));
    }
    bool IsChecked(const QString& objectName) const override { return Action(objectName)->isChecked(); }
    void MenueFreischalten() override {}

    void SetStatus(int panel, const QString& text) override { Status[panel] = text; }
    void ShowMapCaption(const QString& caption) override { setWindowTitle(caption); }
    bool NoMapShown() const override { return false; }
    void ShowCreateButtons(bool, bool) override {}
    QPushButton* MakeMapButton() const override { return MapButton; }
    QPushButton* MakeBankButton() const override { return BankButton; }

    QMap<int, QString> Status;

private:
    QTabWidget* Tabs = nullptr;
    QList<QVBoxLayout*> Layouts;
    QList<QScrollArea*> Areas;
    QVBoxLayout* Top = nullptr;
    QWidget* Left = nullptr;
    QVBoxLayout* LeftBox = nullptr;
    QToolBar* Tools = nullptr;
    QPushButton* MapButton = nullptr;
    QPushButton* BankButton = nullptr;
    mutable QMap<QString, QAction*> Items;
    QMap<QString, bool> Wired;
};
