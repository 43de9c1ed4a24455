// The intersection editor's tooltips and the names screen readers read: what each short caption
// means, its unit and the texts it accepts.
#include "signal_editor_hints.hpp"

#include <QTableWidget>
#include <QWidget>

namespace vialtra {
namespace {

// A control's accessible name, and the text that is both its tooltip and its accessible description.
struct ControlHint {
  // Object name the editor is searched for. When it ends in "_TXT", the same tip also goes to the
  // widgets named with "_LAB" and "_UNT" in its place; for example "FSo_TXT" also reaches
  // "FSo_LAB" and "FSo_UNT".
  const char* control;
  // Accessible name, or nullptr for the commands. A null name becomes an empty text, and set_hint
  // then leaves the control's existing accessible name as it was.
  const char* name;
  // UTF-8 text, since some tips hold accented letters such as "capacità". It becomes both the
  // tooltip and the accessible description, so what is shown is also what is spoken.
  const char* tip;
};

// Entries are looked up by object name, one by one, and an entry whose control the editor lacks is
// skipped. Adding a hint for a new control needs only its object name here.
constexpr ControlHint kControlHints[] = {
    // The timing fields and the name, in the order of the editor
    {"FSo_TXT", "FSo, flusso di saturazione base, v/h",
     "FSo: flusso di saturazione base, in veicoli all'ora di verde per corsia (v/h). "
     "Un numero con il punto decimale, ad esempio 1900."},
    {"Xc_TXT", "Xc, grado di saturazione obiettivo",
     "Xc: grado di saturazione obiettivo (flusso diviso capacità) su cui si progetta il ciclo; senza unità. "
     "Un numero con il punto decimale, ad esempio 0.85."},
    {"Giallo_TXT", "Giallo, durata del giallo, secondi",
     "Giallo: durata del giallo di ogni fase, in secondi. Un numero con il punto decimale, ad esempio 4."},
    {"TuttoRosso_TXT", "TR, tutto rosso, secondi",
     "TR: tutto rosso, lo sgombero con il rosso su tutti gli accessi alla fine di ogni fase, in secondi. "
     "Un numero con il punto decimale, ad esempio 3."},
    {"Perditempo_TXT", "Perd.T., tempo perso per fase, secondi",
     "Perd.T.: tempo perso di ogni fase (avvio e sgombero), in secondi. "
     "Un numero con il punto decimale, ad esempio 4."},
    {"VerdeMinimo_TXT", "V Min, verde minimo, secondi",
     "V Min: verde minimo di ogni fase, in secondi. Un numero con il punto decimale, ad esempio 7."},
    {"d3_TXT", "d3, ritardo per la coda iniziale, secondi",
     "d3: ritardo dovuto alla coda presente all'inizio del periodo di analisi, in secondi; 0 senza coda. "
     "Un numero con il punto decimale."},
    {"NomeRete_TXT", "Nome rete",
     "Nome dell'intersezione: compare nel titolo del diagramma delle fasi e si salva nel file .sem."},
    {"T_TXT", "T, periodo di analisi, ore",
     "T: durata del periodo di analisi, in ore. Un numero con il punto decimale, ad esempio 0.25 (un quarto d'ora)."},
    {"intersezione_IMG", "Schema dell'intersezione",
     "Le 12 manovre numerate: 1-3 ovest, 4-6 est, 7-9 sud, 10-12 nord; svolte a sinistra in rosso, diritti in blu, "
     "svolte a destra in verde. Le linee tratteggiate separano le corsie scelte per ogni accesso."},
    // The lane configurations, in the order of the movements
    {"corsie_ovest", "corsie ovest",
     "Corsie dell'accesso ovest, manovre 1, 2 e 3. 3 corsie: una per manovra; 2 corsie A: la svolta a sinistra "
     "condivide la corsia del diritto; 2 corsie B: la svolta a destra condivide la corsia del diritto; "
     "1 corsia: una sola corsia per tutte e tre."},
    {"corsie_est", "corsie est",
     "Corsie dell'accesso est, manovre 4, 5 e 6. 3 corsie: una per manovra; 2 corsie A: la svolta a sinistra "
     "condivide la corsia del diritto; 2 corsie B: la svolta a destra condivide la corsia del diritto; "
     "1 corsia: una sola corsia per tutte e tre."},
    {"corsie_sud", "corsie sud",
     "Corsie dell'accesso sud, manovre 7, 8 e 9. 3 corsie: una per manovra; 2 corsie A: la svolta a sinistra "
     "condivide la corsia del diritto; 2 corsie B: la svolta a destra condivide la corsia del diritto; "
     "1 corsia: una sola corsia per tutte e tre."},
    {"corsie_nord", "corsie nord",
     "Corsie dell'accesso nord, manovre 10, 11 e 12. 3 corsie: una per manovra; 2 corsie A: la svolta a sinistra "
     "condivide la corsia del diritto; 2 corsie B: la svolta a destra condivide la corsia del diritto; "
     "1 corsia: una sola corsia per tutte e tre."},
    // The tables
    {"Tabella_Dati", "Manovre",
     "Dati delle 12 manovre, una per riga. Tab passa alla cella seguente e dopo l'ultima esce dalla tabella; "
     "Ctrl+Tab esce subito; le frecce si muovono tra le celle."},
    {"Tabella_Fasi", "Fasi",
     "Manovre con il verde in ciascuna delle 4 fasi: un testo qualsiasi, di solito X, nella cella della manovra. "
     "Tab passa alla cella seguente e dopo l'ultima esce dalla tabella; Ctrl+Tab esce subito."},
    // The commands
    {"NuovaRete_IMG", nullptr,
     "Svuota le tabelle delle manovre e delle fasi e riporta tempi e corsie ai valori iniziali, senza chiedere "
     "conferma; i numeri delle righe e il nome restano."},
    {"ApriRete_IMG", nullptr, "Apre un impianto semaforico salvato (file .sem)."},
    {"SalvaRete_IMG", nullptr, "Salva manovre, fasi, tempi, corsie e nome in un impianto semaforico (file .sem)."},
    {"Esempi_Fasi_IMG", nullptr, "Mostra tre esempi di fasi, che riempiono la tabella delle fasi."},
    {"FasaSemaforo_IMG", nullptr,
     "Progetta le fasi, disegna il diagramma e verifica l'intersezione. Anche con Invio da un campo o da una tabella."},
    {"VideoGuide_IMG", nullptr, "Apre la guida video nel browser."},
};

// The movement table's headers: what a screen reader reads for the column, and the tooltip.
constexpr struct {
  // Matched by position: entry i describes column i of "Tabella_Dati", so these nine entries must
  // follow the table's column order.
  const char* name;
  const char* tip;
} kMovementHeaders[] = {
    {"Manovra",
     "Man.: numero della manovra, scritto dal programma: 1-3 ovest, 4-6 est, 7-9 sud, 10-12 nord; in ogni accesso "
     "svolta a sinistra, diritto, svolta a destra."},
    {"Flusso, veicoli all'ora",
     "Flusso: flusso di domanda della manovra, in veicoli all'ora. Un numero con il punto decimale."},
    {"Larghezza della corsia, metri",
     "L corsie: larghezza della corsia, in metri. Un numero con il punto decimale, ad esempio 3.6."},
    {"Numero di corsie",
     "N corsie: numero di corsie; per un gruppo di corsie conta la prima manovra del gruppo. "
     "Una cella vuota o 0 diventa 1 quando si fasa il semaforo."},
    {"Pendenza, per cento",
     "Pendenza: pendenza dell'accesso, in per cento, negativa in discesa. Un numero con il punto decimale."},
    {"Tipo di area",
     "Tipo Area: soltanto il testo esatto cda (minuscolo, senza spazi) indica un'area centrale degli affari, che "
     "riduce il flusso di saturazione (fattore 0.9). Ogni altro testo, anche vuoto, vale come area normale."},
    {"Veicoli pesanti, per cento", "Veic. Pes.: percentuale di veicoli pesanti. Un numero con il punto decimale."},
    {"Manovre di parcheggio all'ora",
     "N parc.: manovre di parcheggio all'ora su una corsia di sosta accanto. Soltanto il testo esatto 0 vuol dire "
     "nessuna sosta; ogni altro numero, anche 0.0, conta come corsia di sosta."},
    {"Autobus che si fermano all'ora",
     "N F.bus: autobus che si fermano all'ora bloccando la corsia. Un numero con il punto decimale."},
};

// An empty name keeps whatever accessible name the control already has. The description and
// tooltip are always replaced together, so sighted and screen-reader users get the same text.
void set_hint(QWidget& control, const QString& name, const QString& tip) {
  if (!name.isEmpty()) control.setAccessibleName(name);
  control.setAccessibleDescription(tip);
  control.setToolTip(tip);
}

// Expects a header item already set at `column`, since the pointer from horizontalHeaderItem is
// used as it is. The name and tip go into the accessible roles, which are what a screen reader
// reads for that header cell.
void set_header_hint(QTableWidget& table, int column, const QString& name, const QString& tip) {
  QTableWidgetItem* header = table.horizontalHeaderItem(column);
  header->setData(Qt::AccessibleTextRole, name);
  header->setData(Qt::AccessibleDescriptionRole, tip);
  header->setToolTip(tip);
}

// Both tables are found by object name among the editor's descendants. A table that is absent is
// left alone, so the function works on editors that lack either one.
void describe_headers(QWidget& editor) {
  if (auto* movements = editor.findChild<QTableWidget*>(QStringLiteral("Tabella_Dati"))) {
    // Bounded by both the table and the hint list. A table with 10 columns gets 9 described; one
    // with 7 columns leaves the last two entries unused.
    for (int column = 0; column < movements->columnCount() && column < std::ssize(kMovementHeaders); ++column) {
      const auto& header = kMovementHeaders[column];
      set_header_hint(*movements, column, QString::fromUtf8(header.name), QString::fromUtf8(header.tip));
    }
  }
  if (auto* phases = editor.findChild<QTableWidget*>(QStringLiteral("Tabella_Fasi"))) {
    // Column 0 of the phase table holds the phase number, so it gets its own fixed text rather
    // than a movement's.
    set_header_hint(*phases, 0, QStringLiteral("Fase"),
                    QStringLiteral("Fase/Manovra: numero della fase, scritto dal programma."));
    // The column number is the movement number: with 13 columns, columns 1 to 12 become "Manovra
    // 1" to "Manovra 12". The tip text is also built per column with arg.
    for (int column = 1; column < phases->columnCount(); ++column) {
      set_header_hint(*phases, column, QStringLiteral("Manovra %1").arg(column),
                      QStringLiteral("Manovra %1: un testo qualsiasi, di solito X, nella riga di una fase le dà il "
                                     "verde in quella fase; vuota, niente verde.")
                          .arg(column));
    }
  }
}

}  // namespace

// Walks the whole hint table against the editor, then the table headers. Calling it again simply
// sets the same texts again.
void describe_editor_controls(QWidget& editor) {
  for (const ControlHint& hint : kControlHints) {
    // Object names in the table are plain ASCII, so Latin-1 decoding reproduces them exactly.
    const QString control_name = QString::fromLatin1(hint.control);
    auto* control = editor.findChild<QWidget*>(control_name);
    if (control == nullptr) continue;
    const QString tip = QString::fromUtf8(hint.tip);
    // A null name is passed on as an empty QString, which set_hint reads as "keep the current
    // accessible name"; this is how the commands keep theirs.
    set_hint(*control, hint.name != nullptr ? QString::fromUtf8(hint.name) : QString(), tip);
    // A field's caption and unit explain themselves the same way.
    if (!control_name.endsWith(QStringLiteral("_TXT"))) continue;
    for (const char* suffix : {"_LAB", "_UNT"}) {
      QString caption_name = control_name;
      // Every "_TXT" in the name is replaced, and in the table it appears only at the end:
      // "Xc_TXT" becomes "Xc_LAB", then "Xc_UNT". Captions get only the tooltip, not an accessible
      // name or description.
      caption_name.replace(QStringLiteral("_TXT"), QLatin1String(suffix));
      if (auto* caption = editor.findChild<QWidget*>(caption_name)) caption->setToolTip(tip);
    }
  }
  // Headers are handled after the controls but independently of them, through their own lookups of
  // the two tables.
  describe_headers(editor);
}

}  // namespace vialtra
