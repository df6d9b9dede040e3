// The player's sentences for the failures of grid files, in both languages.
#include "files/file_failure.h"

#include <span>
#include <string_view>
#include <utility>

namespace quorbel {

namespace {

// Turns a FileFailure and a path into the sentence a player reads, and turns the readers' and the
// system's English detail into French by rewriting phrases. FileFailureMessage joins the two
// parts. FileFailureSentence takes the sentence pair from TextOf and puts the path where %s
// stands. Unless the language is English, LocalisedFileDetail runs the text-grid table over the
// details that IsTextGridDetail recognises, and then runs the generic table over every detail.
// Both tables are English-to-French pairs applied in their listed order, so that order decides
// which phrase is rewritten first.
struct FailureText {
  std::string_view French; // "%s" stands for the file
  std::string_view English;
};

// Each pair holds at most one %s. FileFailure::None and any value outside the enumerators leave
// the switch and get the general sentence at its end.
FailureText TextOf(FileFailure failure) {
  switch (failure) {
  case FileFailure::CannotOpen:
    return {"Le fichier %s ne peut pas être ouvert.", "The file %s cannot be opened."};
  case FileFailure::NotAFile:
    return {"%s n'est pas un fichier.", "%s is not a file."};
  case FileFailure::TooLarge:
    return {"Le fichier %s est trop grand pour être une grille.", "The file %s is too large to be a grid."};
  case FileFailure::CannotRead:
    return {"Le fichier %s n'a pas pu être lu jusqu'au bout.", "The file %s could not be read to its end."};
  case FileFailure::NotAGridFile:
    return {"Le fichier %s n'est pas une grille de Quorbel.", "The file %s is not a Quorbel grid."};
  case FileFailure::Damaged:
    return {"Le fichier %s est abîmé ou incomplet : il n'a pas été lu et rien n'a changé.",
            "The file %s is damaged or incomplete: it was not read and nothing has changed."};
  case FileFailure::UnplayableSize:
    return {"Le fichier %s contient une grille d'une taille que Quorbel ne joue pas.",
            "The file %s holds a grid of a size Quorbel does not play."};
  case FileFailure::Catalogue:
    return {"Le catalogue %s ne contient aucune grille lisible : rien n'a été importé.",
            "The catalogue %s holds no grid that could be read: nothing was imported."};
  case FileFailure::SizeMismatch:
    // This pair holds no %s, so FileFailureSentence leaves it unchanged and the path does not
    // appear in it.
    return {"Error: Grids must have same size", "Error: Grids must have same size"};
  case FileFailure::LinkedGrids:
    return {"Les grilles de %s ne peuvent pas être ajoutées : la partie contient des grilles liées.",
            "The grids of %s cannot be added: the set holds linked grids."};
  case FileFailure::CannotCreate:
    return {"Le fichier %s ne peut pas être créé : vérifiez son dossier et vos droits.",
            "The file %s cannot be created: check its folder and your rights."};
  case FileFailure::CannotWrite:
    return {"Le fichier %s n'a pas pu être écrit ; l'ancien fichier est intact.",
            "The file %s could not be written; the old file is untouched."};
  case FileFailure::CannotReplace:
    return {"Le fichier %s n'a pas pu être remplacé ; l'ancien fichier est intact.",
            "The file %s could not be replaced; the old file is untouched."};
  case FileFailure::TooLargeToRead:
    return {
        "Le fichier %s deviendrait trop grand pour être relu : il n'a pas été écrit, l'ancien fichier est "
        "intact.",
        "The file %s would grow too large to be read back: it was not written, and the old file is "
        "untouched."};
  case FileFailure::ReadOnly:
    return {"Le fichier %s est en lecture seule : il n'a pas été remplacé.",
            "The file %s is read-only: it was not replaced."};
  case FileFailure::None:
    break;
  }
  // None and unlisted values get this general sentence, which still names the file.
  return {"Le fichier %s a posé un problème.", "The file %s gave a problem."};
}

using WordPair = std::pair<std::string_view, std::string_view>;

// The text grid reader's sentences and the words of its lines in French; the rules keep their
// names. Longer phrases come before the words they hold, and no French text holds an English
// word after it. The grid file's field names are not these: they stay as the format names them.
constexpr WordPair kFrenchTextGridWords[] = {
    {" is outside ", " est hors de "},
    {"the boat counts needs ", "les nombres de bateaux demandent "},
    {" are not on one diagonal", " ne sont pas sur une même diagonale"},
    {" means nothing here and is left out", " ne veut rien dire ici et est laissée de côté"},
    {"a line beginning ", "une ligne commençant par "},
    {"; the line is left out", " ; la ligne est laissée de côté"},
    {" are full (", " sont complets ("},
    {"the odd/even mark is left out", "la marque pair/impair est laissée de côté"},
    {"the numeral of a cell off the grid is left out",
     "le numéral d'une case hors de la grille est laissé de côté"},
    {"the outside clue already holds 16 values", "l'indice extérieur a déjà 16 valeurs"},
    {" is not a plain name in the profile folder and is ignored",
     " n'est pas un simple nom du dossier des profils et est ignoré"},
    {"the profile ", "le profil "},
    {"a cell line holds a number, after \"R\" for a solution value",
     "une ligne de case porte un nombre, après \"R\" pour une valeur de la solution"},
    {"a numeral line is \"H\", an index, \";\" and the text",
     "une ligne de numéral est \"H\", un indice, \";\" et le texte"},
    {"a MasterMind line needs its code and \";\"", "une ligne MasterMind demande son code et \";\""},
    {"a MasterMind code holds at most 16 values", "un code MasterMind a au plus 16 valeurs"},
    {"a piece turns line holds two numbers per piece",
     "une ligne de tours de pièces porte deux nombres par pièce"},
    {" pairs of a cell and its digit", " paires d'une case et de son chiffre"},
    {"a piece is at most ", "une pièce a au plus "},
    {"the class table needs 16 characters", "la table des classes demande 16 caractères"},
    {"the text ends after ", "le texte s'arrête après "},
    {" cell lines of grid ", " lignes de cases de la grille "},
    {"the first line is not ", "la première ligne n'est pas "},
    {" is not one of ", " n'est pas l'une de "},
    {"the text's size is ", "la taille du texte est "},
    {", the grids' ", ", celle des grilles "},
    {" for a text grid", " pour une grille texte"},
    {" linked grids", " grilles liées"},
    {" is not a number", " n'est pas un nombre"},
    {" holds at most ", " a au plus "},
    {" is below ", " est sous "},
    {" needs ", " demande "},
    {" numbers", " nombres"},
    {" cells, not ", " cases, et non "},
    {" cells", " cases"},
    {"turns for ", "des tours pour "},
    {" pieces after ", " pièces après "},
    // What a text grid's line holds, with its article.
    {"a Little Killer clue", "un indice Little Killer"},
    {"a diagonal line", "une ligne de diagonale"},
    {"a Distance clue", "un indice Distance"},
    {"an odd/even mark", "une marque pair/impair"},
    {"a comparison mark", "une marque de comparaison"},
    {"a sum or difference mark", "une marque de somme ou de différence"},
    {"a region line", "une ligne de région"},
    {"a region row", "une ligne de région"},
    {"a region count", "un nombre de régions"},
    {"a class line", "une ligne de classe"},
    {"an outside clue", "un indice extérieur"},
    {"a frame clue", "un indice de cadre"},
    {"a numeral line", "une ligne de numéral"},
    {"an Odd Pair mark", "une marque Odd Pair"},
    {"a Quad clue", "un indice Quad"},
    {"an allowed-set line", "une ligne d'ensemble permis"},
    {"a Kimo line", "une ligne Kimo"},
    {"a PanDigital clue", "un indice PanDigital"},
    {"a Dan line", "une ligne Dan"},
    {"an arrow", "une flèche"},
    {"an Equality group", "un groupe Equality"},
    {"a Magic Square", "un Magic Square"},
    {"a Magic Sentence", "une Magic Sentence"},
    {"a wheel", "une roue"},
    {"a creasing line", "une ligne de pli"},
    {"a Navigator arrow", "une flèche Navigator"},
    {"a chess piece", "une pièce d'échecs"},
    {"a Twins Relation Multiple group", "un groupe Twins Relation Multiple"},
    {"a Twins Relation link", "un lien Twins Relation"},
    {"a Twins Zone link", "un lien Twins Zone"},
    {"a Twins Same in Line line", "une ligne Twins Same in Line"},
    {"a twins line", "une ligne de jumelles"},
    {"a substitution table", "une table de substitution"},
    {"a Mult Table item", "un élément Mult Table"},
    {"a MasterMind line", "une ligne MasterMind"},
    {"a hidden rule", "une règle cachée"},
    {"a surprise", "une surprise"},
    {"a level line", "une ligne de niveau"},
    {"a set holds at most ", "un ensemble a au plus "},
    {"a cage", "une cage"},
    {"the points table", "la table des points"},
    {"the boat counts", "les nombres de bateaux"},
    // The numbers a line holds.
    {"cells of a region row ", "cases d'une ligne de région "},
    {"region row ", "ligne de région "},
    {"region count ", "nombre de régions "},
    {"partner grid ", "grille partenaire "},
    {"quarter turns ", "quarts de tour "},
    {"boat count ", "nombre de bateaux "},
    {"wheel value ", "valeur de roue "},
    {"code value ", "valeur du code "},
    {"pair count ", "nombre de paires "},
    {"row clue ", "indice de ligne "},
    {"rule word ", "mot de règle "},
    {"cage total ", "total de cage "},
    {"Kimo modulus ", "modulo Kimo "},
    {"min cell ", "case minimale "},
    {"max cell ", "case maximale "},
    {"cells ", "les cases "},
    {" and ", " et "},
    {"cell ", "case "},
    {"value ", "valeur "},
    {"mirror ", "miroir "},
    {"digit ", "chiffre "},
    {"class ", "classe "},
    {"side ", "côté "},
    {"block ", "bloc "},
    {"operator ", "opérateur "},
    {"kind ", "genre "},
    {"piece ", "pièce "},
    {"colour ", "couleur "},
    {"grid ", "grille "},
    {"substitute ", "substitut "},
    {"numeral ", "numéral "},
    {"size ", "taille "},
}; // namespace quorbel

// The generic words of the readers' and the system's details in French; the names of fields
// and lists stay as the file format names them.
constexpr WordPair kFrenchDetailWords[] = {
    {"line ", "ligne "},
    {" at byte ", " à l'octet "},
    {"the file ends ", "le fichier s'arrête "},
    {" bytes too early", " octets trop tôt"},
    {"the file ends before its ", "le fichier s'arrête avant ses "},
    {" is outside ", " est hors de "},
    {"not a regular file", "pas un fichier ordinaire"},
    {"not a music file", "pas un fichier de musique"},
    {"a symbolic link to nothing", "un lien symbolique vers rien"},
    {"a symbolic link that loops", "un lien symbolique qui boucle"},
    {"the file became shorter while it was read", "le fichier a raccourci pendant sa lecture"},
    {"geometry: a grid of ", "géométrie : une grille de "},
    {" cells with blocks of ", " cases avec des blocs de "},
    {" values is not a grid this program plays", " valeurs n'est pas une grille que Quorbel joue"},
    {"No such file or directory", "aucun fichier ni dossier de ce nom"},
    {"Permission denied", "permission refusée"},
    {"Is a directory", "c'est un dossier"},
    {"Not a directory", "ce n'est pas un dossier"},
    {"No space left on device", "plus de place sur le disque"},
    {"Read-only file system", "système de fichiers en lecture seule"},
    {"the file is read-only", "le fichier est en lecture seule"},
    {" bytes, at most ", " octets, au plus "},
    {" expected", " attendus"},
    {"a picture of ", "une image de "},
    {" pixels, more than this program holds", " pixels, plus que ce programme n'en tient"},
    {"abandoned: reading it took longer than ", "abandonnée : sa lecture a pris plus de "},
    {"abandoned: it needed more than ", "abandonnée : il lui fallait plus de "},
    {" MB of memory", " Mo de mémoire"},
    {"abandoned: its reader failed", "abandonnée : son lecteur a échoué"},
    {"The Kimo modulus of grid ", "Le modulo Kimo de la grille "},
    {") is below 2: the Kimo rule does nothing there.", ") est sous 2 : la règle Kimo n'y fait rien."},
    {"abandoned: the pictures together took longer than ",
     "abandonnée : les images ont pris ensemble plus de "},
    {"abandoned: the pictures together take more than ",
     "abandonnée : les images prennent ensemble plus de "},
};

void Replace(std::string &text, std::span<const WordPair> words) {
  for (const auto &[english, french] : words)
    for (size_t at = text.find(english); at != std::string::npos; at = text.find(english, at + french.size()))
      text.replace(at, english.size(), french);
}

// The text grid reader names its line first, or speaks of the text as a whole.
bool IsTextGridDetail(std::string_view detail) {
  constexpr std::string_view kLine = "line ";
  if (detail.starts_with(kLine))
    return detail.size() > kLine.size() && detail[kLine.size()] >= '0' && detail[kLine.size()] <= '9';
  // Otherwise the detail counts if it starts with one of these openings or ends with one of the
  // two endings below. For example, 'size 9 for a text grid' matches both ways.
  for (const std::string_view start : {"size ", "the first line", "the text", "region row "})
    if (detail.starts_with(start))
      return true;
  return detail.ends_with(" for a text grid") || detail.ends_with(" linked grids");
}

} // namespace

// Details in English are returned as they came. For French, the text-grid table runs first. That
// order matters: 'a line beginning ' must become 'une ligne commençant par ' before the generic
// 'line ' pair can turn it into 'a ligne beginning ', which no pair would then match. Words that
// neither table knows stay in English.
std::string LocalisedFileDetail(std::string_view detail, Language language) {
  std::string text(detail);
  if (IsEnglish(language))
    return text;
  if (IsTextGridDetail(detail))
    Replace(text, kFrenchTextGridWords);
  Replace(text, kFrenchDetailWords);
  return text;
}

// Only the first %s is replaced, and the path goes in as it is, so a path that itself holds %s is
// not expanded again. Example: CannotOpen with 'a.sud' in English gives 'The file a.sud cannot be
// opened.'
std::string FileFailureSentence(FileFailure failure, std::string_view path, Language language) {
  const FailureText text = TextOf(failure);
  std::string sentence(IsEnglish(language) ? text.English : text.French);
  if (const size_t at = sentence.find("%s"); at != std::string::npos)
    sentence.replace(at, 2, path);
  return sentence;
}

// Example: CannotOpen on 'g.sud' with the detail 'open: Permission denied' in French gives 'Le
// fichier g.sud ne peut pas être ouvert.', then 'open: permission refusée' on the next line,
// through the generic table.
std::string FileFailureMessage(FileFailure failure, std::string_view path, std::string_view detail,
                               Language language) {
  std::string message = FileFailureSentence(failure, path, language);
  // The sentence of a read-only file says all its detail would.
  if (!detail.empty() && failure != FileFailure::ReadOnly)
    message.append("\n").append(LocalisedFileDetail(detail, language));
  // With an empty detail the sentence stands alone, with no trailing line break.
  return message;
}

} // namespace quorbel
