/*
 * Maps route names to page builders and keeps the visible pages as a widget stack whose top is the
 * last index. Each page carries its route name as a dynamic property, which pop, popUntil and
 * routeStack read back. Pages leaving the stack are removed, hidden and deleted on a later
 * event-loop turn.
 */
#include "presentation/shell/navigator.h"

#include "presentation/shell/base_page.h"

namespace {
const char* const kRouteName = "kartimbaRouteName";
}

StackNavigator::StackNavigator(QWidget* parent) : QStackedWidget(parent) {}

void StackNavigator::addRoute(const QString& name, Builder builder) {
    m_routes.insert(name, std::move(builder));
}

// An unknown name throws before anything is built; a known one is wrapped in a BasePage, so the
// stack holds frames rather than the screens themselves.
QWidget* StackNavigator::build(const QString& name) const {
    auto it = m_routes.constFind(name);
    if (it == m_routes.constEnd())
        throw UnknownRouteError(name);
    return new BasePage((*it)());
}

void StackNavigator::insertOnTop(QWidget* page, const QString& name) {
    // Pushes without a name store an empty name.
    page->setProperty(kRouteName, name);
    addWidget(page);
    setCurrentWidget(page);
    emit topChanged(page);
}

void StackNavigator::removePage(QWidget* page) {
    removeWidget(page);
    page->hide();
    page->deleteLater();
}

void StackNavigator::pushNamed(const QString& route) { push(build(route), route); }

void StackNavigator::pushReplacementNamed(const QString& route) {
    pushReplacement(build(route), route);
}

void StackNavigator::pushNamedAndRemoveAll(const QString& route) {
    pushAndRemoveAll(build(route), route);
}

void StackNavigator::push(QWidget* page, const QString& name) { insertOnTop(page, name); }

void StackNavigator::pushReplacement(QWidget* page, const QString& name) {
    // The old top must be taken before insertOnTop, which makes the new page current.
    QWidget* old = currentWidget();
    insertOnTop(page, name);
    if (old)
        removePage(old);
}

void StackNavigator::pushAndRemoveAll(QWidget* page, const QString& name) {
    // The snapshot is taken before the new page is added, so the loop below removes every earlier
    // page but never the new one.
    QList<QWidget*> old;
    for (int i = 0; i < count(); ++i)
        old.append(widget(i));
    insertOnTop(page, name);
    for (QWidget* w : old)
        removePage(w);
}

void StackNavigator::pop(const QVariant& result) {
    if (count() == 0)
        return;
    QWidget* top = widget(count() - 1);
    // The name is read before the page is removed; popped is emitted even when the stack ends up
    // empty, but topChanged is not.
    const QString name = top->property(kRouteName).toString();
    removePage(top);
    if (count() > 0) {
        setCurrentIndex(count() - 1);
        emit topChanged(currentWidget());
    }
    emit popped(name, result);
}

void StackNavigator::popUntil(const QString& route) {
    // Stops at the first page from the top whose name matches, or at the bottom page when none
    // does; this loop never pops the bottom page.
    while (count() > 1 && widget(count() - 1)->property(kRouteName).toString() != route)
        pop();
}

QStringList StackNavigator::routeStack() const {
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names.append(widget(i)->property(kRouteName).toString());
    return names;
}
