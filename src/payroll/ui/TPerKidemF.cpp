/*
 * Asks for a date, writes the service-length list for that date, and opens the written file.
 * compute() resets the progress bar and runs ServiceLength::write under WindowKit::guarded, with a
 * callback that passes each progress report to the bar. It shows a file error when the write ran
 * but returned no path. The click handler opens the file only when a path came back.
 */
#include "TPerKidemF.h"

#include "payroll/ServiceLength.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TPerKidemF::TPerKidemF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel Çalışma Süresi Hesaplama"));
    m_at = Fields::dateEdit(this);
    m_computeButton = new QPushButton(QStringLiteral("Hesapla"), this);
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Hesaplama Tarihi"), m_at);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_computeButton);
    const std::pair<QObject *, const char *> names[] = {
        {m_at, "at"}, {m_computeButton, "computeButton"}, {m_progress, "progress"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_computeButton, &QPushButton::clicked, this, [this] {
        const QString path = compute();
        // An empty path means failure, which compute() or guarded has already reported, so nothing
        // is opened.
        if (!path.isEmpty())
            Desktop::openFile(path);
    });
}

QString TPerKidemF::compute()
{
    QString path;
    m_progress->setValue(0);
    // The bar is given QEventLoop::ExcludeUserInputEvents, the Qt flag that keeps user input from
    // being processed while events are handled.
    WindowKit::PacedBar bar(m_progress, QEventLoop::ExcludeUserInputEvents);
    const bool done = WindowKit::guarded(m_session, [&] {
        path = ServiceLength::write(m_session.dmod(), m_session.settings().home(), m_at->date(),
                                    [&bar](int people, int count) { bar.report(people, count); });
    });
    // Runs after guarded returns, whether the write succeeded or not.
    bar.finish();
    // Only an empty path from a completed write is reported here. A write that did not complete is
    // left to guarded.
    if (done && path.isEmpty())
        m_session.dialogs().error(QStringLiteral("Dosya Hatası"),
                                  QStringLiteral("Temp\\Kıdem.txt dosyası yazılamadı."));
    return path;
}

namespace {

const WindowRegistration registration(Commands::ServiceLength, [](Session &session, QWidget *parent) {
    TPerKidemF window(session, parent);
    window.exec();
});

} // namespace
