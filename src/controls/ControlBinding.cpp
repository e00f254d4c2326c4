/*
 * Walks every descendant widget of a window, reads its Tag property and stores the parsed binding
 * in its Addr property. A malformed tag is reported with the widget's name in the returned list
 * but is still parsed and stored.
 */
#include "ControlBinding.h"

#include <QVariant>
#include <QWidget>

namespace orv {

QStringList BindWindowControls(QWidget& window) {
    QStringList problems;
    const auto children = window.findChildren<QWidget*>();
    for (QWidget* w : children) {
        const QVariant tagVar = w->property("Tag");
        if (!tagVar.isValid()) continue;
        const QByteArray tag = tagVar.toString().toUtf8();
        if (tag.isEmpty()) continue;
        const std::string_view view(tag.constData(), static_cast<std::size_t>(tag.size()));
        if (IsMalformedBindingTag(view))
            problems << QStringLiteral("%1: binding tag \"%2\" is not valid").arg(w->objectName(), QString::fromUtf8(tag));
        w->setProperty("Addr", ParseBindingTag(view));
    }
    return problems;
}

} // namespace orv
