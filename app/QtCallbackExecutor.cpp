// Queued invocations on the main thread for the engine's and the readers' callbacks.
#include "app/QtCallbackExecutor.h"

#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>

namespace delver {

QtCallbackExecutor::QtCallbackExecutor(QObject* context)
    : context_(context ? context : QCoreApplication::instance()) {
    if (!context_) {
        throw std::logic_error("the callback executor needs a QCoreApplication");
    }
}

void QtCallbackExecutor::post(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void QtCallbackExecutor::runPosted() {
    QCoreApplication::sendPostedEvents(context_, QEvent::MetaCall);
}

}  // namespace delver
