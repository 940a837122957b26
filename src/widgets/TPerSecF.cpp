/*
 * Modal person picker: a name filter and four sort orders drive a query whose rows (card, first
 * name, surname, hire date) fill a single-selection grid. Each filter keystroke or order click
 * calls reload, which reads the list again and selects its first row, so accepting at once takes
 * the top person. On accept, selectedCard reads column 0 of the selected row. pick and pickInto
 * wrap the whole round trip for callers.
 */
#include "TPerSecF.h"

#include "shell/Session.h"
#include "widgets/WindowKit.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TPerSecF::TPerSecF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel Seçimi"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setMaxLength(15);

    auto *orderBox = new QGroupBox(QStringLiteral(" Sıralama Şekli "), this);
    auto *orderLayout = new QHBoxLayout(orderBox);
    auto *orders = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                               QStringLiteral("İşe Giriş Tarihi")};
    // The index i of each radio button is both its id in the group and the PersonOrder value that
    // reload passes on.
    for (int i = 0; i < 4; ++i) {
        m_orderButtons[i] = new QRadioButton(captions.at(i), orderBox);
        m_orderButtons[i]->setObjectName(QStringLiteral("order%1").arg(i));
        orders->addButton(m_orderButtons[i], i);
        orderLayout->addWidget(m_orderButtons[i]);
    }
    // Card number is the starting order, so the first reload always finds a checked button.
    m_orderButtons[0]->setChecked(true);

    m_model = new RowsModel({QStringLiteral("Kart No"), QStringLiteral("Ad"), QStringLiteral("Soyad"),
                             QStringLiteral("İşe Gir. Tar.")},
                            this);
    m_grid = WindowKit::gridView(m_model, this);

    auto *first = new QPushButton(QStringLiteral("|<"), this);
    first->setToolTip(QStringLiteral("İlk kayıt"));
    auto *last = new QPushButton(QStringLiteral(">|"), this);
    last->setToolTip(QStringLiteral("Son kayıt"));
    auto *choose = new QPushButton(QStringLiteral("&Seç"), this);
    choose->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("İp&tal"), this);

    const std::pair<QObject *, const char *> names[] = {{m_nameEdit, "nameEdit"}, {m_grid, "grid"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Adı"), m_nameEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(first);
    buttons->addWidget(last);
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(orderBox);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(520, 520);

    // Filtering runs on every keystroke, not on Enter. The idClicked id is dropped because reload
    // reads the checked button itself.
    connect(m_nameEdit, &QLineEdit::textChanged, this, &TPerSecF::reload);
    connect(orders, &QButtonGroup::idClicked, this, &TPerSecF::reload);
    connect(first, &QPushButton::clicked, this, [this] { WindowKit::selectRow(m_grid, 0); });
    connect(last, &QPushButton::clicked, this,
            [this] { WindowKit::selectRow(m_grid, m_model->rowCount() - 1); });
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    reload();
}

void TPerSecF::reload()
{
    // With no button checked the order falls back to 0, card number.
    int order = 0;
    for (int i = 0; i < 4; ++i) {
        if (m_orderButtons[i]->isChecked())
            order = i;
    }
    // A database error is shown by guarded, and the grid keeps its previous rows.
    WindowKit::guarded(m_session, [&] {
        QList<QVariantList> rows;
        for (const PersonSummary &person :
             PersonnelRegister::pickerList(m_session.dmod(), m_nameEdit->text(), PersonOrder(order)))
            rows << QVariantList{person.card, person.firstName, person.surname, person.hired};
        m_model->setRows(rows);
        // Selecting row 0 after every reload lets Seç return the top person without a click. With
        // no rows, nothing is selected.
        WindowKit::selectRow(m_grid, 0);
    });
}

QString TPerSecF::selectedCard() const
{
    const int row = WindowKit::currentRow(m_grid);
    // No selected row gives an empty card, which pick's callers treat the same as a cancel.
    return row < 0 ? QString() : m_model->rows().at(row).at(0).toString();
}

QString TPerSecF::pick(Session &session, QWidget *parent)
{
    TPerSecF window(session, parent);
    return window.exec() == QDialog::Accepted ? window.selectedCard() : QString();
}

void TPerSecF::pickInto(Session &session, QLineEdit *cardField)
{
    // The picker is parented to the field's top-level window so that it opens over it.
    const QString card = pick(session, cardField->window());
    if (!card.isEmpty())
        cardField->setText(card);
}
