#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QVector>

class QAccessibleEvent;

namespace orv {

// What the skinned controls and the graph share for assistive technology.

// Where they send the changes they announce: Qt's accessibility layer, while something listens
// there. A test installs a sink of its own (the offscreen platform has no accessibility layer).
// True while change events reach anyone: Qt's layer is active or a sink is installed.
bool AccessibilityListening();
// Passes the event on to the sink, else to Qt's layer.
void Announce(QAccessibleEvent& event);
// nullptr: back to Qt's layer.
void SetAccessibleEventSink(void (*sink)(QAccessibleEvent& event));

// A child that is no object of its own (an item of a selector's list, a band of the graph), with the
// one action Press. It reads its owner live, so it is never out of date.
class PressableLeafAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) Press();
    }

protected:
    // What Press does, through the owner's own input path.
    virtual void Press() = 0;
};

// The children of that kind of an interface: made when first asked for, kept by their index, and
// released with the interface that owns them.
class LeafChildren {
public:
    LeafChildren() = default;
    LeafChildren(const LeafChildren&) = delete;
    LeafChildren& operator=(const LeafChildren&) = delete;
    ~LeafChildren();

    // The child at `index`, made by make(index) the first time.
    template <class Make>
    QAccessibleInterface* At(int index, Make make) {
        if (ids_.size() <= index) ids_.resize(index + 1, 0);
        if (ids_[index] == 0) ids_[index] = QAccessible::registerAccessibleInterface(make(index));
        return QAccessible::accessibleInterface(ids_[index]);
    }
    // The child at `index` when it has been made, else nullptr.
    QAccessibleInterface* Made(int index) const;
    // The index of a child made here, -1 for any other.
    int IndexOf(const QAccessibleInterface* child) const;

private:
    QVector<QAccessible::Id> ids_;
};

} // namespace orv
