#include "TPerSayF.h"

#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/TRPreviewF.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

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
    for (int i = 0; i < 6; ++i) {
        criterionButtons[i] = new QRadioButton(QString::fromUtf8(criterionCaptions[i]), criteria);
        criterionButtons[i]->setObjectName(QStringLiteral("criterion%1").arg(i));
        criteriaLayout->addWidget(criterionButtons[i]);
    }
    criterionButtons[0]->setChecked(true);

    auto *status = new QGroupBox(QStringLiteral(" Çalışma Durumu "), this);
    auto *statusLayout = new QVBoxLayout(status);
    const char *const employmentCaptions[] = {"Aktif Çalışan Personeller", "İşten Ayrılan Personeller",
                                              "Tümü"};
    for (int i = 0; i < 3; ++i) {
        employmentButtons[i] = new QRadioButton(QString::fromUtf8(employmentCaptions[i]), status);
        employmentButtons[i]->setObjectName(QStringLiteral("employment%1").arg(i));
        statusLayout->addWidget(employmentButtons[i]);
    }
    employmentButtons[0]->setChecked(true);

    previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(status);
    layout->addLayout(buttons);

    const auto run = [this](bool preview) {
        TRPreviewF::run(m_session, HeadCountReport::SourceName,
                        HeadCountReport::request(criterion(), employment()), preview, this);
    };
    connect(previewButton, &QPushButton::clicked, this, [run] { run(true); });
    connect(printButton, &QPushButton::clicked, this, [run] { run(false); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

HeadCountReport::Criterion TPerSayF::criterion() const
{
    for (int i = 0; i < 6; ++i)
        if (criterionButtons[i]->isChecked())
            return HeadCountReport::Criterion(i);
    return HeadCountReport::Criterion::Department;
}

Employment TPerSayF::employment() const
{
    for (int i = 0; i < 3; ++i)
        if (employmentButtons[i]->isChecked())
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
