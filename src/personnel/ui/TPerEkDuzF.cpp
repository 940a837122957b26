/*
 * Person data-entry dialog, used both to add a person (empty card) and to change one. The
 * constructor builds one tab per page, with an editor for each PersonFields field split over two
 * form columns, plus a photo column on the identity page. Editors are kept in m_editors by column.
 * person() and showPerson() convert between the editors and a PersonnelRegister::Person by field
 * kind. save validates and stores the person, then either closes, clears the form for the next new
 * person, or, in series mode while changing, loads the next of the listed cards.
 */
#include "TPerEkDuzF.h"

#include "PhotoFile.h"
#include "TIlIlcekodF.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using PersonFields::Kind;

namespace {

// Used for phone fields, where the input mask leaves placeholder and punctuation characters
// behind. A field with no digit counts as empty.
bool hasDigit(const QString &text)
{
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

} // namespace

TPerEkDuzF::TPerEkDuzF(Session &session, const QString &card, const QStringList &listedCards, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_isNew(card.isEmpty())
    , m_oldCard(card)
    , m_lastCard(card)
    , m_listedCards(listedCards)
{
    setWindowTitle(QStringLiteral("Personel Bilgi Girişi"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    for (const PersonFields::Page page : {PersonFields::IdentityPage, PersonFields::PersonalPage}) {
        auto *widget = new QWidget(m_pages);
        auto *columns = new QHBoxLayout(widget);
        QList<PersonFields::Field> fields;
        for (const PersonFields::Field &field : PersonFields::fields()) {
            if (field.page == page)
                fields << field;
        }
        // The left column takes the larger half: 23 fields give 12 on the left and 11 on the
        // right, each column filled in table order.
        const int half = (fields.size() + 1) / 2;
        for (int part = 0; part < 2; ++part) {
            auto *form = new QFormLayout;
            for (int i = part * half; i < qMin(int(fields.size()), (part + 1) * half); ++i)
                form->addRow(fields.at(i).label, makeEditor(fields.at(i)));
            columns->addLayout(form);
        }
        if (page == PersonFields::IdentityPage) {
            auto *photoColumn = new QVBoxLayout;
            m_photoLabel = new QLabel(widget);
            m_photoLabel->setObjectName(QStringLiteral("photoLabel"));
            m_photoLabel->setFixedSize(150, 180);
            m_photoLabel->setFrameShape(QFrame::Box);
            m_photoLabel->setAlignment(Qt::AlignCenter);
            m_pickPhotoButton = new QPushButton(QStringLiteral("Resim Seç"), widget);
            m_pickPhotoButton->setObjectName(QStringLiteral("pickPhotoButton"));
            m_clearPhotoButton = new QPushButton(QStringLiteral("Resmi Temizle"), widget);
            m_clearPhotoButton->setObjectName(QStringLiteral("clearPhotoButton"));
            photoColumn->addWidget(m_photoLabel);
            photoColumn->addWidget(m_pickPhotoButton);
            photoColumn->addWidget(m_clearPhotoButton);
            photoColumn->addStretch();
            columns->addLayout(photoColumn);
        }
        m_pages->addTab(widget, PersonFields::pageTitle(page));
    }

    m_seriesBox = new QCheckBox(QStringLiteral("Seri Şekilde Kayıt Gireceğim"), this);
    m_seriesBox->setObjectName(QStringLiteral("seriesBox"));
    m_saveButton = new QPushButton(QStringLiteral("K&aydet"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_clearButton = new QPushButton(QStringLiteral("T&emizle"), this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_cancelButton = new QPushButton(QStringLiteral("İp&tal"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_seriesBox);
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_clearButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    connect(m_saveButton, &QPushButton::clicked, this, &TPerEkDuzF::save);
    connect(m_clearButton, &QPushButton::clicked, this, &TPerEkDuzF::clearFields);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pickPhotoButton, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), {},
                                         QStringLiteral("Resim Dosyaları (*.bmp *.png *.jpg *.jpeg)"));
        if (!path.isEmpty())
            setPhotoFile(path);
    });
    connect(m_clearPhotoButton, &QPushButton::clicked, this, [this] {
        m_photo.clear();
        showPhoto();
    });
    // This needs a MAAS field with a line editor in the table. Leaving that field recomputes the
    // normal hourly wage.
    connect(m_editors.value(QStringLiteral("MAAS")).line, &QLineEdit::editingFinished, this,
            &TPerEkDuzF::salaryLeft);

    // clearFields runs before the load, so a new person starts with today's dates, no photo, the
    // first tab shown and focus on the card field.
    clearFields();
    if (!m_isNew)
        WindowKit::guarded(session, [&] { showPerson(PersonnelRegister::load(session.dmod(), card)); });
}

QWidget *TPerEkDuzF::makeEditor(const PersonFields::Field &field)
{
    // Each editor records its field. Which of line, choice and date is set depends on the kind,
    // and optional dates also get a tick. The widget returned can be a row holding the editor with
    // its button or tick.
    Editor editor{field};
    QWidget *shown = nullptr;
    switch (field.kind) {
    case Kind::Text:
    case Kind::Name:
    case Kind::Digits:
    case Kind::Count:
    case Kind::Amount:
    case Kind::Phone:
    case Kind::Place: {
        editor.line = new QLineEdit(this);
        shown = editor.line;
        if (field.length > 0)
            editor.line->setMaxLength(field.length);
        // Digits and Count fields accept only as many digits as the field length, for example 11
        // for the national identity number.
        if (field.kind == Kind::Digits || field.kind == Kind::Count)
            editor.line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(field.length)), editor.line));
        if (field.kind == Kind::Amount) {
            editor.line->setAlignment(Qt::AlignRight);
            // Amounts accept only digits, dots and commas, up to 15 characters. amount() parses
            // them when the person is read.
            editor.line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9.,]{0,15}")), editor.line));
        }
        if (field.kind == Kind::Phone)
            editor.line->setInputMask(PersonFields::PhoneMask);
        if (field.kind == Kind::Name) {
            QLineEdit *line = editor.line;
            // This reacts only to the user's edits (textEdited), so the setText below does not
            // trigger it again. The cursor position is restored because setText moves the cursor
            // to the end.
            connect(line, &QLineEdit::textEdited, this, [line](const QString &text) {
                const QString capitalized = PersonnelRegister::capitalizeInitials(text);
                if (capitalized != text) {
                    const int position = line->cursorPosition();
                    line->setText(capitalized);
                    line->setCursorPosition(position);
                }
            });
        }
        if (field.kind == Kind::Place) {
            auto *row = new QWidget(this);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            auto *pick = new QPushButton(QStringLiteral("..."), row);
            pick->setMaximumWidth(30);
            rowLayout->addWidget(editor.line);
            rowLayout->addWidget(pick);
            QLineEdit *line = editor.line;
            connect(pick, &QPushButton::clicked, this, [this, line, field] {
                // A district picker reads the IL editor's text when it is clicked. The province
                // must therefore be filled first, or no districts are listed.
                const QString province = field.scope == PlaceScope::Districts
                                             ? m_editors.value(QStringLiteral("IL")).line->text()
                                             : QString();
                const QString name = TIlIlcekodF::pick(m_session, this, field.scope, province);
                // Cancelling the picker returns an empty name and leaves the field as it was.
                if (!name.isEmpty())
                    line->setText(name);
            });
            shown = row;
        }
        break;
    }
    case Kind::OrgChoice:
    case Kind::FixedChoice:
        editor.choice = new ChoiceBox(this);
        shown = editor.choice;
        if (field.kind == Kind::FixedChoice) {
            editor.choice->setNames(field.choices);
        } else {
            // Organisation lists are read from the database when the editor is built, so they show
            // the entries as they were when the window opened.
            WindowKit::guarded(m_session, [&] {
                editor.choice->setEntries(OrgLists::entries(m_session.dmod(), field.list));
            });
        }
        break;
    case Kind::Date:
    case Kind::OptionalDate:
        editor.date = Fields::dateEdit(this);
        shown = editor.date;
        if (field.kind == Kind::OptionalDate) {
            auto *row = new QWidget(this);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            editor.tick = new QCheckBox(row);
            rowLayout->addWidget(editor.tick);
            rowLayout->addWidget(editor.date);
            QDateEdit *date = editor.date;
            // The tick enables the date. person() stores an unticked optional date as null.
            connect(editor.tick, &QCheckBox::toggled, date, &QWidget::setEnabled);
            shown = row;
        }
        break;
    }
    // Keyed by column, so if two fields shared a column only the last editor would remain.
    m_editors.insert(field.column, editor);
    return shown;
}

QWidget *TPerEkDuzF::editor(const QString &column) const
{
    // Returns the line, the choice box or the date edit, in that order, so focus goes to the
    // editing widget and not to the row around it.
    const Editor editor = m_editors.value(column);
    if (editor.line)
        return editor.line;
    if (editor.choice)
        return editor.choice;
    return editor.date;
}

QCheckBox *TPerEkDuzF::dateTick(const QString &column) const
{
    return m_editors.value(column).tick;
}

double TPerEkDuzF::amount(const QString &column) const
{
    // Parses with Fields::turkish() first. If that fails, commas are removed and the C locale
    // parses the rest, so "1,234.50" gives 1234.5. Empty text, or text neither parse accepts,
    // gives 0.
    const QString text = m_editors.value(column).line->text().trimmed();
    bool ok = false;
    const double value = Fields::turkish().toDouble(text, &ok);
    return ok ? value : QLocale::c().toDouble(QString(text).remove(QLatin1Char(',')));
}

PersonnelRegister::Person TPerEkDuzF::person() const
{
    PersonnelRegister::Person person;
    person.photo = m_photo;
    // Every editor writes its own column, so the Person carries a value for every field.
    for (const Editor &editor : m_editors) {
        const QString &column = editor.field.column;
        switch (editor.field.kind) {
        case Kind::OrgChoice:
            // Organisation choices store the code; fixed choices store the text itself.
            person.values.insert(column, editor.choice->code());
            break;
        case Kind::FixedChoice:
            person.values.insert(column, editor.choice->name());
            break;
        case Kind::Date:
            person.values.insert(column, editor.date->date());
            break;
        case Kind::OptionalDate:
            person.values.insert(column,
                                 editor.tick->isChecked() ? QVariant(editor.date->date()) : QVariant());
            break;
        case Kind::Amount:
            person.values.insert(column, amount(column));
            break;
        case Kind::Phone:
            // A phone with no digit is stored as an empty string.
            person.values.insert(column, hasDigit(editor.line->text()) ? editor.line->text() : QString());
            break;
        default:
            person.values.insert(column, editor.line->text());
            break;
        }
    }
    return person;
}

void TPerEkDuzF::showPerson(const PersonnelRegister::Person &person)
{
    for (const Editor &editor : std::as_const(m_editors)) {
        // A missing column gives a null QVariant. Showing an empty Person therefore resets every
        // editor: dates become today, optional dates are unticked, codes are set to 0 and texts
        // are blanked.
        const QVariant value = person.values.value(editor.field.column);
        switch (editor.field.kind) {
        case Kind::OrgChoice:
            editor.choice->setCode(value.toInt());
            break;
        case Kind::FixedChoice:
            editor.choice->setName(value.toString());
            break;
        case Kind::Date:
            editor.date->setDate(value.toDate().isValid() ? value.toDate() : QDate::currentDate());
            break;
        case Kind::OptionalDate:
            editor.tick->setChecked(value.toDate().isValid());
            editor.date->setEnabled(value.toDate().isValid());
            editor.date->setDate(value.toDate().isValid() ? value.toDate() : QDate::currentDate());
            break;
        case Kind::Amount:
            // Amounts are shown with two decimals. A null value leaves the field blank rather than
            // showing zero.
            editor.line->setText(value.isNull() ? QString()
                                                : Fields::turkish().toString(value.toDouble(), 'f', 2));
            break;
        case Kind::Phone:
            // An empty phone is emptied with clear() instead of setText.
            if (value.toString().isEmpty())
                editor.line->clear();
            else
                editor.line->setText(value.toString());
            break;
        default:
            editor.line->setText(value.toString());
            break;
        }
    }
    // The photo is replaced as well, so showing a person without one drops the photo shown before.
    m_photo = person.photo;
    showPhoto();
}

void TPerEkDuzF::clearFields()
{
    showPerson(PersonnelRegister::Person());
    // Goes back to the first tab with focus on the card number, ready for the next entry.
    m_pages->setCurrentIndex(0);
    editor(QStringLiteral("PKNO"))->setFocus();
}

void TPerEkDuzF::salaryLeft()
{
    const double salary = amount(QStringLiteral("MAAS"));
    // A zero or unparsable salary leaves the normal hourly wage as it is.
    if (qFuzzyIsNull(salary))
        return;
    WindowKit::guarded(m_session, [&] {
        const int group = m_editors.value(QStringLiteral("GRUP")).choice->code();
        // With no group chosen (code 0), the minutes are 0 and the group's period is not read.
        const int minutes = group == 0 ? 0 : PersonnelRegister::groupPeriodMinutes(m_session.dmod(), group);
        m_editors.value(QStringLiteral("NSUCRET"))
            .line->setText(
                Fields::turkish().toString(PersonnelRegister::normalHourlyWage(salary, minutes), 'f', 2));
    });
}

bool TPerEkDuzF::setPhotoFile(const QString &path)
{
    const PhotoFile::Result result = PhotoFile::load(path);
    // Empty bytes mean the file was refused. The current photo stays, and the result's title and
    // text are shown as an error.
    if (result.bytes.isEmpty()) {
        m_session.dialogs().error(result.title, result.text);
        return false;
    }
    m_photo = result.bytes;
    showPhoto();
    return true;
}

void TPerEkDuzF::showPhoto()
{
    QPixmap pixmap;
    // Bytes QPixmap cannot decode show as an empty frame, the same as no photo. Otherwise the
    // image is fitted to the 150×180 label, keeping its aspect ratio.
    if (!m_photo.isEmpty() && pixmap.loadFromData(m_photo))
        m_photoLabel->setPixmap(
            pixmap.scaled(m_photoLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_photoLabel->clear();
}

void TPerEkDuzF::focusField(const QString &column)
{
    const Editor editor = m_editors.value(column);
    // Switches to the field's tab first, so the editor that gets focus is the one on screen.
    m_pages->setCurrentIndex(editor.field.page == PersonFields::IdentityPage ? 0 : 1);
    this->editor(column)->setFocus();
}

bool TPerEkDuzF::save()
{
    // The Person is read once, before validation, so what is validated is exactly what gets saved.
    const PersonnelRegister::Person current = person();
    bool saved = false;
    WindowKit::guarded(m_session, [&] {
        // validate names one field at fault. The return inside the lambda only leaves the lambda,
        // so saved stays false and the window stays open with focus on that field.
        const PersonnelRegister::Field failed =
            PersonnelRegister::validate(m_session, current, m_isNew, m_oldCard);
        switch (failed) {
        case PersonnelRegister::Field::None:
            break;
        case PersonnelRegister::Field::Card:
            focusField(QStringLiteral("PKNO"));
            return;
        case PersonnelRegister::Field::FirstName:
            focusField(QStringLiteral("AD"));
            return;
        case PersonnelRegister::Field::Group:
            focusField(QStringLiteral("GRUP"));
            return;
        case PersonnelRegister::Field::Department:
            focusField(QStringLiteral("BOLUM"));
            return;
        }
        // saved is set only once save has returned, so if save throws, the window stays open.
        PersonnelRegister::save(m_session, current, m_isNew, m_oldCard);
        saved = true;
    });
    if (!saved)
        return false;
    // Records the card just saved, trimmed.
    m_lastCard = current.card().trimmed();
    if (!m_seriesBox->isChecked()) {
        accept();
        return true;
    }
    // In series mode, a new person clears the form for the next entry instead of closing.
    if (m_isNew) {
        clearFields();
        return true;
    }
    // A change moves on to the next person of the list.
    const int at = m_listedCards.indexOf(m_oldCard);
    // If the changed card is not in the list, or is the last one, the series ends by closing the
    // window.
    if (at < 0 || at + 1 >= m_listedCards.size()) {
        accept();
        return true;
    }
    // The next listed card becomes the one being changed, so the next save updates that person
    // under its own key.
    m_oldCard = m_listedCards.at(at + 1);
    m_lastCard = m_oldCard;
    WindowKit::guarded(m_session, [&] { showPerson(PersonnelRegister::load(m_session.dmod(), m_oldCard)); });
    return true;
}
