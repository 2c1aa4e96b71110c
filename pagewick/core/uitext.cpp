/*
 * Holds the English, German and French text table and the language texts are shown in.
 * UiLanguageFor derives a code from the locale variables, and SetUiLanguage stores it in
 * g_language. Tr then finds each text by its exact English wording with a linear search of kTexts,
 * falling back to the English itself. Fill substitutes %1 to %9 afterwards by number, so a
 * translated pattern may order its arguments differently from the English. DecimalText writes a
 * comma for both other languages. Until SetUiLanguage runs, g_language is "en" and every lookup
 * returns its input.
 */
#include "core/uitext.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pw {

namespace {

// One row of kTexts: the English wording code passes to Tr, with its German and French forms.
struct Translation
{
    // The lookup key: Find compares it byte for byte with the requested text. If the wording here
    // differs from the wording in the calling code, that text shows in English in every language.
    const char* en;
    // Returned by Tr when g_language is "de". IsTranslated counts the row as untranslated if this
    // is null or empty.
    const char* de;
    // Returned by Tr for any language other than "en" and "de", which SetUiLanguage narrows to
    // "fr".
    const char* fr;
};

// German in the polite form, French with "vous": pagewick is a tool for grown-ups. An
// accelerator letter stays in its "(&X)" after the text and is unique within its menu.
constexpr Translation kTexts[] = {
    // toolbar, menus and buttons of the main window
    {"Add a PDF File", "PDF-Datei hinzufügen", "Ajouter un fichier PDF"},
    {"Add PDF Files from a Folder", "PDF-Dateien aus einem Ordner hinzufügen", "Ajouter les PDF d'un dossier"},
    {"Remove File(s) from List", "Datei(en) aus der Liste entfernen", "Retirer des fichiers de la liste"},
    {"Start Converting", "Umwandlung starten", "Lancer la conversion"},
    {"Settings", "Einstellungen", "Réglages"},
    {"Help", "Hilfe", "Aide"},
    {"Exit", "Beenden", "Quitter"},
    {"File", "Datei", "Fichier"},
    {"Options", "Optionen", "Options"},
    {"About", "Info", "À propos"},
    {"Tools", "Extras", "Outils"},
    {"Add", "Hinzufügen", "Ajouter"},
    {"Remove", "Entfernen", "Retirer"},
    {"Browse", "Durchsuchen", "Parcourir"},
    {"Convert", "Umwandeln", "Convertir"},
    {"Start", "Start", "Démarrer"},
    {"Minimise", "Minimieren", "Réduire"},
    {"Add a new file to file list", "Eine Datei zur Liste hinzufügen", "Ajouter un fichier à la liste"},
    {"Remove a file from file list", "Eine Datei aus der Liste entfernen", "Retirer un fichier de la liste"},
    {"Choose the output folder", "Zielordner wählen", "Choisir le dossier de sortie"},
    {"Feedback", "Rückmeldung", "Votre avis"},
    {"Send us your suggestion or question", "Senden Sie uns Ihren Vorschlag oder Ihre Frage",
     "Envoyez-nous votre suggestion ou votre question"},
    {"Open Files", "Dateien öffnen", "Ouvrir des fichiers"},
    {"PDF Files", "PDF-Dateien", "Fichiers PDF"},
    {"Please select a folder:", "Bitte wählen Sie einen Ordner:", "Choisissez un dossier\u00a0:"},
    {"Drag && Drop Files Here", "Dateien hierher ziehen", "Déposez les fichiers ici"},
    {"Searching Files...", "Dateien werden gesucht ...", "Recherche des fichiers..."},
    {"Please wait for few minutes...", "Bitte warten Sie einige Minuten ...", "Patientez quelques minutes..."},
    {"Done.", "Fertig.", "Terminé."},
    {"FileName", "Dateiname", "Nom du fichier"},
    {"Format", "Format", "Format"},
    {"Option", "Option", "Option"},
    {"Value", "Wert", "Valeur"},
    {"First Page to Convert", "Erste Seite", "Première page"},
    {"Last Page to Convert", "Letzte Seite", "Dernière page"},
    {"Page Breaks", "Seitenumbrüche", "Sauts de page"},
    {"Password", "Passwort", "Mot de passe"},
    {"The %1.", "%1.", "%1."},
    {"page %1 is past the highest page number, %2", "Seite %1 liegt über der höchsten Seitenzahl %2",
     "La page %1 dépasse le plus grand numéro de page, %2"},
    // the popup menus
    {"Add a File(&A)", "Datei hinzufügen(&D)", "Ajouter un fichier(&F)"},
    {"Add a Folder(&F)", "Ordner hinzufügen(&O)", "Ajouter un dossier(&D)"},
    {"Exit(&E)", "Beenden(&B)", "Quitter(&Q)"},
    {"Settings(&O)", "Einstellungen(&E)", "Réglages(&R)"},
    {"Help(&H)", "Hilfe(&H)", "Aide(&A)"},
    {"About(&A)", "Info(&I)", "À propos(&P)"},
    {"Tools(&T)", "Extras(&X)", "Outils(&O)"},
    {"Convert(&C)", "Umwandeln(&U)", "Convertir(&C)"},
    {"Remove Selected", "Auswahl entfernen", "Retirer la sélection"},
    {"Remove All", "Alle entfernen", "Tout retirer"},
    // the options and feedback windows
    {"Open", "Öffnen", "Ouvrir"},
    {"OK", "OK", "OK"},
    {"Back", "Zurück", "Retour"},
    {"Send", "Senden", "Envoyer"},
    {"ON", "EIN", "OUI"},
    // the option grid's values as shown (kept in English in the settings)
    {"ALL PAGES", "ALLE", "TOUTES"},
    {"YES", "JA", "OUI"},
    {"NO", "NEIN", "NON"},
    {"OFF", "AUS", "NON"},
    {"Send your feedback now", "Rückmeldung jetzt senden", "Envoyer votre avis maintenant"},
    {"back to main", "Zurück zum Hauptfenster", "Retour à la fenêtre principale"},
    {"Your Name?", "Ihr Name?", "Votre nom\u00a0?"},
    {"Your Email?", "Ihre E-Mail-Adresse?", "Votre adresse e-mail\u00a0?"},
    {"Comment?", "Kommentar?", "Commentaire\u00a0?"},
    {"Sending...", "Wird gesendet ...", "Envoi en cours..."},
    {"Finished.", "Gesendet.", "Envoyé."},
    {"Not sent: %1", "Nicht gesendet: %1", "Non envoyé\u00a0: %1"},
    // message boxes
    {"Please add a file", "Bitte fügen Sie eine Datei hinzu", "Ajoutez un fichier"},
    {"Cannot Create", "Erstellen nicht möglich", "Création impossible"},
    {"Cannot Read From File:\n%1.pdf\nPlease check the PDF Password.",
     "Datei kann nicht gelesen werden:\n%1.pdf\nBitte prüfen Sie das PDF-Passwort.",
     "Lecture du fichier impossible\u00a0:\n%1.pdf\nVérifiez le mot de passe du PDF."},
    {"Cannot Convert File:\n%1\n%2", "Datei kann nicht umgewandelt werden:\n%1\n%2",
     "Conversion du fichier impossible\u00a0:\n%1\n%2"},
    {"pagewick 1.0, made by the pagewick team\n"
     "Copyright (C) 2025 the pagewick team. Free to use and share.\n"
     "Text by pdftotext: https://poppler.freedesktop.org",
     "pagewick 1.0, vom pagewick-Team\n"
     "Copyright (C) 2025 das pagewick-Team. Frei nutzbar und weitergebbar.\n"
     "Text von pdftotext: https://poppler.freedesktop.org",
     "pagewick 1.0, par l'équipe pagewick\n"
     "Copyright (C) 2025 l'équipe pagewick. Libre d'utilisation et de partage.\n"
     "Texte par pdftotext\u00a0: https://poppler.freedesktop.org"},
    {"1. Queue PDF files: Add a PDF File, Add PDF Files from a Folder, or drop them on the list.\n"
     "2. Pick the output folder and the options (pages, page breaks, password).\n"
     "3. Press Convert. Each file becomes a .txt file named after it; the folder opens at the end.\n\n"
     "Without a window: pagewick --batch --output DIR [--first N] [--last N|ALL]\n"
     "[--no-page-breaks] [--password PW] [--jobs N] PATH...",
     "1. PDF-Dateien einreihen: PDF-Datei hinzufügen, PDF-Dateien aus einem Ordner hinzufügen oder auf die Liste ziehen.\n"
     "2. Zielordner und Optionen wählen (Seiten, Seitenumbrüche, Passwort).\n"
     "3. Auf Umwandeln klicken. Jede Datei wird zu einer gleichnamigen .txt-Datei; am Ende öffnet sich der Ordner.\n\n"
     "Ohne Fenster: pagewick --batch --output ORDNER [--first N] [--last N|ALL]\n"
     "[--no-page-breaks] [--password PW] [--jobs N] PFAD...",
     "1. Mettez des PDF en file\u00a0: Ajouter un fichier PDF, Ajouter les PDF d'un dossier, ou glissez-les sur la liste.\n"
     "2. Choisissez le dossier de sortie et les options (pages, sauts de page, mot de passe).\n"
     "3. Cliquez sur Convertir. Chaque fichier devient un fichier .txt de même nom\u00a0; le dossier s'ouvre à la fin.\n\n"
     "Sans fenêtre\u00a0: pagewick --batch --output DOSSIER [--first N] [--last N|ALL]\n"
     "[--no-page-breaks] [--password PW] [--jobs N] CHEMIN..."},
    // the command line: the usage texts and the answers to wrong arguments (the option names
    // and the words "ok", "failed" and "ALL" are what the program reads and writes, in every language)
    {"usage: pagewick [PATH...]\n"
     "Opens the converter's window; the files named are queued, a folder's PDF files with them.\n"
     "A second start hands its files to the window already open.\n\n",
     "Aufruf: pagewick [PFAD...]\n"
     "Öffnet das Fenster des Umwandlers; die genannten Dateien kommen in die Liste, von einem\n"
     "Ordner seine PDF-Dateien. Ein zweiter Start übergibt seine Dateien dem schon offenen Fenster.\n\n",
     "Utilisation\u00a0: pagewick [CHEMIN...]\n"
     "Ouvre la fenêtre du convertisseur\u00a0; les fichiers nommés sont mis dans la liste, et pour un\n"
     "dossier ses fichiers PDF. Un second lancement confie ses fichiers à la fenêtre déjà ouverte.\n\n"},
    {"usage: pagewick --batch --output DIR [--first N] [--last N|ALL] [--no-page-breaks]\n"
     "                [--password PW] [--jobs N] PATH...\n"
     "Converts every PATH to text with pdftotext; a folder is searched for PDF files, its\n"
     "subfolders and folder links included (each folder once), each folder in name order.\n"
     "Page numbers go up to 2147483647. The password opens the document as owner or user\n"
     "password. --jobs runs up to N conversions at once (default: one per processor; fewer\n"
     "when the limit on open files allows fewer). Prints 'ok INPUT -> OUTPUT' or\n"
     "'failed INPUT: REASON' per file, in queue order, one line each: a control character or\n"
     "backslash in a name is written as \\n, \\t, \\r, \\xHH or \\\\. A file is never converted\n"
     "over an input of the run, and two inputs with one text file name fail the later one.\n"
     "Each text is written whole under a temporary name and then renamed into place. On a\n"
     "terminal, stderr shows progress.\n"
     "Exit status: 0 when every file was converted, 1 when one failed or none was found,\n"
     "2 for wrong arguments.\n",
     "Aufruf: pagewick --batch --output ORDNER [--first N] [--last N|ALL] [--no-page-breaks]\n"
     "                 [--password PW] [--jobs N] PFAD...\n"
     "Wandelt jeden PFAD mit pdftotext in Text um; in einem Ordner werden die PDF-Dateien gesucht,\n"
     "auch in Unterordnern und Ordnerverknüpfungen (jeder Ordner einmal), Ordner für Ordner nach\n"
     "Namen. Seitenzahlen gehen bis 2147483647. Das Passwort öffnet das Dokument als Besitzer- oder\n"
     "Benutzerpasswort. --jobs lässt bis zu N Umwandlungen gleichzeitig laufen (Vorgabe: eine pro\n"
     "Prozessor; weniger, wenn die Grenze für offene Dateien nicht mehr erlaubt). Gibt je Datei eine\n"
     "Zeile 'ok EINGABE -> AUSGABE' oder 'failed EINGABE: GRUND' aus, in der Reihenfolge der Liste;\n"
     "Steuerzeichen und Backslashes in Namen werden als \\n, \\t, \\r, \\xHH oder \\\\ geschrieben.\n"
     "Kein Text überschreibt eine Eingabe des Laufs, und ergeben zwei Eingaben denselben\n"
     "Textdateinamen, schlägt die spätere fehl. Jeder Text wird vollständig unter einem vorläufigen\n"
     "Namen geschrieben und dann umbenannt. Auf einem Terminal zeigt stderr den Fortschritt.\n"
     "Rückgabewert: 0, wenn jede Datei umgewandelt wurde, 1, wenn eine fehlschlug oder keine\n"
     "gefunden wurde, 2 bei falschen Argumenten.\n",
     "Utilisation\u00a0: pagewick --batch --output DOSSIER [--first N] [--last N|ALL] [--no-page-breaks]\n"
     "                       [--password MDP] [--jobs N] CHEMIN...\n"
     "Convertit chaque CHEMIN en texte avec pdftotext\u00a0; dans un dossier, les fichiers PDF sont\n"
     "cherchés, sous-dossiers et liens vers des dossiers compris (chaque dossier une fois), dossier\n"
     "par dossier dans l'ordre des noms. Les numéros de page vont jusqu'à 2147483647. Le mot de passe\n"
     "ouvre le document comme mot de passe du propriétaire ou de l'utilisateur. --jobs lance jusqu'à\n"
     "N conversions à la fois (par défaut une par processeur, moins si la limite de fichiers ouverts\n"
     "n'en permet pas plus). Écrit pour chaque fichier une ligne 'ok ENTRÉE -> SORTIE' ou\n"
     "'failed ENTRÉE: RAISON', dans l'ordre de la liste\u00a0; un caractère de contrôle ou une barre\n"
     "oblique inverse dans un nom s'écrit \\n, \\t, \\r, \\xHH ou \\\\. Aucun texte n'écrase une\n"
     "entrée de la conversion, et si deux entrées donnent le même nom de fichier texte, la seconde\n"
     "échoue. Chaque texte est écrit en entier sous un nom provisoire, puis renommé. Dans un\n"
     "terminal, stderr montre l'avancement.\n"
     "Code de sortie\u00a0: 0 si chaque fichier a été converti, 1 si l'un a échoué ou si aucun n'a\n"
     "été trouvé, 2 pour des arguments erronés.\n"},
    {"unknown option %1", "unbekannte Option %1", "option inconnue %1"},
    {"%1 needs a value", "%1 braucht einen Wert", "%1 demande une valeur"},
    {"--output needs a folder", "--output braucht einen Ordner", "--output demande un dossier"},
    {"--first needs a page number, not '%1'", "--first braucht eine Seitenzahl, nicht '%1'",
     "--first demande un numéro de page, pas '%1'"},
    {"--last needs a page number or ALL, not '%1'", "--last braucht eine Seitenzahl oder ALL, nicht '%1'",
     "--last demande un numéro de page ou ALL, pas '%1'"},
    {"--jobs needs a number from 1 to 9999, not '%1'", "--jobs braucht eine Zahl von 1 bis 9999, nicht '%1'",
     "--jobs demande un nombre de 1 à 9999, pas '%1'"},
    {"--output DIR is missing", "--output ORDNER fehlt", "--output DOSSIER manque"},
    {"no PATH to convert", "kein PFAD zum Umwandeln", "aucun CHEMIN à convertir"},
    {"pagewick: ignoring unknown option %1", "pagewick: unbekannte Option %1 wird übergangen",
     "pagewick\u00a0: option inconnue %1 ignorée"},
    {"pagewick: the window already open did not take the files:",
     "pagewick: Das schon offene Fenster hat die Dateien nicht übernommen:",
     "pagewick\u00a0: la fenêtre déjà ouverte n'a pas pris les fichiers\u00a0:"},
    // the batch mode's messages on standard error
    {"pagewick: %1 of %2 files", "pagewick: %1 von %2 Dateien", "pagewick\u00a0: %1 fichiers sur %2"},
    {"pagewick: %1 of %2 files, %3 files/s, %4 left", "pagewick: %1 von %2 Dateien, %3 Dateien/s, noch %4",
     "pagewick\u00a0: %1 fichiers sur %2, %3 fichiers/s, encore %4"},
    {"pagewick: Please add a file (no PDF file found)",
     "pagewick: Bitte fügen Sie eine Datei hinzu (keine PDF-Datei gefunden)",
     "pagewick\u00a0: ajoutez un fichier (aucun fichier PDF trouvé)"},
    {"pagewick: %1 conversions ran at once, not %2: no more files may be open",
     "pagewick: %1 Umwandlungen liefen gleichzeitig statt %2: mehr Dateien dürfen nicht offen sein",
     "pagewick\u00a0: %1 conversions simultanées au lieu de %2\u00a0: pas plus de fichiers ouverts possible"},
    {"pagewick: interrupted; %1 more files were not converted",
     "pagewick: unterbrochen; %1 weitere Dateien wurden nicht umgewandelt",
     "pagewick\u00a0: interrompu\u00a0; %1 autres fichiers n'ont pas été convertis"},
};

// Written only by SetUiLanguage, which admits just the shipped codes, so it is always "en", "de"
// or "fr". Tr, UiLanguage and DecimalText read it.
std::string g_language = "en";

// An unset variable and an empty one come back alike, so UiLanguageFor skips both the same way.
std::string Variable(const char* name)
{
    // std::getenv returns null for an unset variable; the copy is taken at once, so later
    // environment changes do not affect it.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The language part of a locale name, lower case: "de_AT.UTF-8" -> "de"; "C", "POSIX" -> "en".
std::string LanguageOf(std::string_view locale)
{
    // Cuts at the first "_", "." or "@". "fr@euro" gives "fr", and "de" with no separator stays
    // whole because substr with npos takes everything.
    const std::string_view head = locale.substr(0, locale.find_first_of("_.@"));
    // Tested before lowering, so only upper-case "C" and "POSIX" map to English; "c" becomes "c",
    // which Shipped rejects.
    if (head == "C" || head == "POSIX")
        return "en";
    std::string out;
    // Lowers ASCII letters only, so "DE_de" gives "de"; other bytes pass unchanged and simply
    // never match a shipped code.
    for (char c : head)
        out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return out;
}

// The languages that have a column in kTexts; SetUiLanguage and UiLanguageFor test every candidate
// here.
bool Shipped(const std::string& code)
{
    return code == "en" || code == "de" || code == "fr";
}

// A linear scan from the top on every call, with the first matching row winning; a second row with
// the same English wording would never be reached.
const Translation* Find(std::string_view english)
{
    for (const Translation& t : kTexts)
        if (english == t.en)
            return &t;
    return nullptr;
}

} // namespace

LocaleEnvironment LocaleEnvironment::Current()
{
    // Reads the four variables once; the struct keeps its copies however the environment changes
    // later.
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

std::string UiLanguageFor(const LocaleEnvironment& locale)
{
    // LANGUAGE is a colon-separated list tried in order: "pt_BR:fr:de" skips "pt" and returns
    // "fr".
    std::string_view list = locale.language;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string code = LanguageOf(list.substr(0, colon));
        if (Shipped(code))
            return code;
        // An empty entry, as in "::de", reduces to "", which is not shipped and is skipped; the
        // last entry, with no colon, empties the list and ends the loop.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // Unlike the LANGUAGE list, only the first non-empty variable decides. LC_ALL="es_ES" with
    // LANG="de_DE" gives "en", not "de".
    for (const std::string* v : {&locale.lcAll, &locale.lcMessages, &locale.lang}) {
        if (v->empty())
            continue;
        const std::string code = LanguageOf(*v);
        return Shipped(code) ? code : "en";
    }
    // Reached when all four variables are empty or unset and no LANGUAGE entry is shipped.
    return "en";
}

void SetUiLanguage(std::string_view code)
{
    // Takes only a bare shipped code: "", "EN" or "de_DE" all fall back to English. Pass it what
    // UiLanguageFor returns.
    g_language = Shipped(std::string(code)) ? std::string(code) : "en";
}

const std::string& UiLanguage()
{
    // Returns a reference to the global itself, so its value follows any later SetUiLanguage.
    return g_language;
}

const char* Tr(const char* english)
{
    // For English the table is not searched and the caller's own pointer comes back unchanged.
    if (g_language == "en")
        return english;
    const Translation* t = Find(english);
    if (!t)
        return english;
    // The pointers point into the constant table and stay valid for the whole run. Since
    // g_language holds one of three codes and "en" returned above, anything other than "de" is
    // French.
    return g_language == "de" ? t->de : t->fr;
}

bool IsTranslated(std::string_view english)
{
    const Translation* t = Find(english);
    // A missing row gives false, as does a row whose German or French form is null or empty.
    // English needs no entry.
    return t && t->de && *t->de && t->fr && *t->fr;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only one digit after "%" counts, so "%10" reads as "%1" followed by "0". A "%" before
        // anything else, or whose number has no argument, is copied as is: Fill("%3 of %1", {"a"})
        // gives "%3 of a".
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // "%1" selects the first argument, index 0.
            const std::size_t n = std::size_t(pattern[i + 1] - '1');
            if (n < args.size()) {
                // Arguments go in verbatim and are not scanned again, so an argument that holds
                // "%2" stays literal text.
                out += *(args.begin() + n);
                // Steps past the digit as well as the "%" so the digit is not copied.
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string DecimalText(double value)
{
    char text[64];
    // One decimal, rounded: 2.46 gives "2.5", then "2,5" outside English.
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string out = text;
    // Every language other than English gets a decimal comma, which fits German and French, the
    // only others SetUiLanguage admits.
    if (g_language != "en")
        for (char& c : out)
            if (c == '.')
                c = ',';
    return out;
}

} // namespace pw
