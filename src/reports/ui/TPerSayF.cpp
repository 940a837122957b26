/*
 * Shows the head-count settings: one radio group picks the list to count by, another picks which
 * people to count by employment state. The run lambda reads both groups at the moment a command
 * button fires. It builds the request through HeadCountReport::request and hands it to
 * TRPreviewF::run, with the preview flag supplied by the button row from ReportWindow::commandRow.
 */
#include "TPerSayF.h"

#include "ReportSettings.h"

#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/TRPreviewF.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Maps the position of an employment button to its value, so this array must follow the order of
// employmentCaptions.
const Employment Employments[] = {Employment::Active, Employment::Left, Employment::All};

} // namespace

TPerSayF::TPerSayF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel Sayısı"));
    auto *criteria = new QGroupBox(QStringLiteral(" Filitrelenecek Kriteri Belirtiniz "), this);
    auto *criteriaLayout = new QVBoxLayout(criteria);
    const char *const criterionCaptions[] = {
        "Bölümlere Göre Çalışan Personel Sayısı", "Gruplara Göre Çalışan Personel Sayısı",
        "Görevlere Göre Çalışan Personel Sayısı", "Servislere Göre Personel Sayısı",
        "Duruma Göre Çalışan Personel Sayısı",    "Firmalara Göre Çalışan Personel Sayısı"};
    // Button i stands for Criterion value i, so the captions must keep the enum's order.
    for (int i = 0; i < 6; ++i) {
        m_criteria[i] = new QRadioButton(QString::fromUtf8(criterionCaptions[i]), criteria);
        m_criteria[i]->setObjectName(QStringLiteral("criterion%1").arg(i));
        criteriaLayout->addWidget(m_criteria[i]);
    }
    // The first button of each group starts checked, and buttons sharing a group box exclude each
    // other, so the fallback returns below are not reached while that holds.
    m_criteria[0]->setChecked(true);

    auto *status = new QGroupBox(QStringLiteral(" Çalışma Durumu "), this);
    auto *statusLayout = new QVBoxLayout(status);
    const char *const employmentCaptions[] = {"Aktif Çalışan Personeller", "İşten Ayrılan Personeller",
                                              "Tümü"};
    for (int i = 0; i < 3; ++i) {
        m_employments[i] = new QRadioButton(QString::fromUtf8(employmentCaptions[i]), status);
        m_employments[i]->setObjectName(QStringLiteral("employment%1").arg(i));
        statusLayout->addWidget(m_employments[i]);
    }
    m_employments[0]->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(status);
    const auto run = [this](bool preview) {
        TRPreviewF::run(m_session, HeadCountReport::SourceName,
                        HeadCountReport::request(criterion(), employment()), preview, this);
    };
    layout->addLayout(ReportWindow::commandRow(this, run));
}

HeadCountReport::Criterion TPerSayF::criterion() const
{
    for (int i = 0; i < 6; ++i)
        if (m_criteria[i]->isChecked())
            return HeadCountReport::Criterion(i);
    return HeadCountReport::Criterion::Department;
}

Employment TPerSayF::employment() const
{
    for (int i = 0; i < 3; ++i)
        if (m_employments[i]->isChecked())
            return Employments[i];
    return Employment::Active;
}

namespace {

// Counting needs no right.
const WindowRegistration registration(Commands::HeadCount, [](Session &session, QWidget *parent) {
    TPerSayF window(session, parent);
    window.exec();
});

} // namespace
