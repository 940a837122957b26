#include "TMaasArtirF.h"

#include "payroll/SalaryRaiseReport.h"
#include "personnel/OrgLists.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/TPerSecF.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Personel Maaş Zammı");

const OrgList ListOrder[6] = {OrgList::Group,  OrgList::Department, OrgList::Service,
                              OrgList::Status, OrgList::Job,        OrgList::Company};

QLineEdit *digitsEdit(const QString &mask, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setInputMask(mask);
    return edit;
}

} // namespace

TMaasArtirF::TMaasArtirF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(Title);
    rate = digitsEdit(QStringLiteral("999"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Maaş Zam Oranı %"), rate);
    const QString labels[6] = {QStringLiteral("Grubu"), QStringLiteral("Bölümü"), QStringLiteral("Servis"),
                               QStringLiteral("Durum"), QStringLiteral("Görev"),  QStringLiteral("Firma")};
    for (int i = 0; i < 6; ++i) {
        lists[i] = new ChoiceBox(this);
        WindowKit::guarded(session, [&] {
            QStringList names;
            for (const NamedCode &entry : OrgLists::entries(session.dmod(), ListOrder[i]))
                names << entry.name;
            lists[i]->setNames(names);
        });
        form->addRow(labels[i], lists[i]);
    }

    cardFrom = digitsEdit(QStringLiteral("99999"), this);
    cardTo = digitsEdit(QStringLiteral("99999"), this);
    for (QLineEdit *card : {cardFrom, cardTo}) {
        auto *row = new QHBoxLayout;
        auto *pick = new QPushButton(QStringLiteral("..."), this);
        pick->setAutoDefault(false);
        connect(pick, &QPushButton::clicked, this, [this, card] { TPerSecF::pickInto(m_session, card); });
        row->addWidget(card, 1);
        row->addWidget(pick);
        form->addRow(card == cardFrom ? QStringLiteral("Kart No Başlangıç") : QStringLiteral("Kart No Bitiş"),
                     row);
    }

    hiredCheck = new QCheckBox(QStringLiteral("İşe Girişi"), this);
    hiredBy = Fields::dateEdit(this);
    auto *hiredRow = new QHBoxLayout;
    hiredRow->addWidget(hiredCheck);
    hiredRow->addWidget(hiredBy);
    hiredRow->addWidget(new QLabel(QStringLiteral("Tarihinden Önce Olanlara"), this));
    hiredRow->addStretch(1);

    raiseButton = new QPushButton(QStringLiteral("Zam Yap"), this);
    previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    progress = new QProgressBar(this);
    progress->setValue(0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(progress, 1);
    buttons->addWidget(raiseButton);
    buttons->addWidget(previewButton);
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(hiredRow);
    layout->addLayout(buttons);

    connect(raiseButton, &QPushButton::clicked, this, &TMaasArtirF::raise);
    connect(previewButton, &QPushButton::clicked, this, &TMaasArtirF::preview);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

SalaryRaise::Selection TMaasArtirF::selection() const
{
    SalaryRaise::Selection chosen;
    QString *names[6] = {&chosen.group,  &chosen.department, &chosen.service,
                         &chosen.status, &chosen.job,        &chosen.company};
    for (int i = 0; i < 6; ++i)
        *names[i] = lists[i]->name();
    chosen.cardFrom = cardFrom->text().trimmed().toInt();
    chosen.cardTo = cardTo->text().trimmed().toInt();
    if (hiredCheck->isChecked())
        chosen.hiredBy = hiredBy->date();
    return chosen;
}

std::optional<int> TMaasArtirF::checkedRate()
{
    const std::optional<int> percent = SalaryRaise::parseRate(rate->text());
    if (!percent) {
        m_session.dialogs().error(QStringLiteral("Eksik Alan Bilgisi"),
                                  QStringLiteral("Maaş zam oranını sayı olarak girin."));
        rate->setFocus();
    }
    return percent;
}

void TMaasArtirF::preview()
{
    if (!checkedRate())
        return;
    Report::Request request;
    if (WindowKit::guarded(m_session, [&] {
            request = SalaryRaiseReport::request(m_session.dmod(), selection(), rate->text());
        }))
        TRPreviewF::run(m_session, SalaryRaiseReport::SourceName, request, true, this);
}

void TMaasArtirF::raise()
{
    const std::optional<int> percent = checkedRate();
    if (!percent)
        return;
    progress->setValue(0);
    const bool done = WindowKit::guarded(m_session, [&] {
        SalaryRaise::apply(m_session.dmod(), selection(), *percent, [this](int people, int count) {
            progress->setMaximum(qMax(1, count));
            progress->setValue(people);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    if (done)
        m_session.dialogs().information(Title,
                                        QStringLiteral("Personel maaş zamları başarıyla tamamlandı..!"));
}

namespace {

const WindowRegistration registration(Commands::SalaryRaise, [](Session &session, QWidget *parent) {
    TMaasArtirF window(session, parent);
    window.exec();
});

} // namespace
