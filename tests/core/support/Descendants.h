#pragma once

#include <QList>
#include <QObject>

/// The object's children of that class, and theirs unless only direct ones are asked for. Our own widgets carry no
/// meta-object of their own, so Qt's `findChildren` would take any object of their nearest Qt class for one of them:
/// these are found by the language's own cast.
template <class Wanted>
QList<Wanted*> Descendants(const QObject& object, Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    QList<Wanted*> found;
    for (QObject* child : object.children()) {
        if (auto* wanted = dynamic_cast<Wanted*>(child))
            found.append(wanted);
        if (options & Qt::FindChildrenRecursively)
            found.append(Descendants<Wanted>(*child, options));
    }
    return found;
}

/// The first of them, or null.
template <class Wanted>
Wanted* Descendant(const QObject& object) {
    const QList<Wanted*> found = Descendants<Wanted>(object);
    return found.isEmpty() ? nullptr : found.front();
}
