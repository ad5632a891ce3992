// The jobs on configurations as text: export, import and diff.
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>

#include "cli/batch_files.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/json_output.h"
#include "messages/file_failure_text.h"
#include "messages/messages.h"
#include "text/config_diff.h"
#include "text/config_export.h"
#include "text/config_import.h"

namespace tessaly {
namespace {

// Lays the text over what data already holds. One problem is enough for false, and the callers
// then give data up.
bool importText(const std::string& path, const std::string& bytes, TextFormat format,
                TKVEData& data) {
  const std::vector<TextProblem> problems =
      format == TextFormat::csv ? importCsv(bytes, data) : importYaml(bytes, data);
  reportTextProblems(path, problems);
  return problems.empty();
}

// --format wins; else the name's extension, then the content.
TextFormat formatOf(const std::string& name, const std::string& given, const std::string& text) {
  // Any other value of --format, the empty one included, falls through to the name and content.
  if (given == "csv") return TextFormat::csv;
  if (given == "yaml") return TextFormat::yaml;
  return textFormatOf(name, text);
}

bool hasExtension(const std::string& path, const char* ext) {
  const std::size_t dot = path.rfind('.');
  // A slash after the last dot means that the dot belongs to a directory: "runs.d/out" has no
  // extension, while "runs.d/out.dat" matches "DAT".
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  return strcasecmp(path.c_str() + dot + 1, ext) == 0;
}

// A data file's first line names its model.
bool looksLikeDataFile(const std::string& bytes) { return bytes.compare(0, 5, "ZQ481") == 0; }

// Kept only to choose what batchDiff compares; csv stands apart from the other text because it
// narrows that scope.
enum class SideKind { dataFile, text, csv, image };

// One side of a comparison, whatever kind of file it is.
bool loadSide(const std::string& path, TKVEData& data, SideKind& kind) {
  std::string bytes;
  if (!readInputFile(path, kMaxConfigText, bytes)) return false;
  // Any model line makes it a data file, so that a damaged one is told as such.
  if (looksLikeDataFile(bytes)) {
    kind = SideKind::dataFile;
    if (data.readFromText(bytes)) return true;
    reportError(shownName(path), readFailureText(data.resultCode));
    return false;
  }
  // Size alone marks an image, so this comes before the NUL test below, which is for files that
  // look like images but have another size.
  if (bytes.size() == sizeof(RadioImage)) {
    kind = SideKind::image;
    RadioImage image;
    bytes.copy(reinterpret_cast<char*>(image.bytes), sizeof image.bytes);
    return configurationFromImage(image, data);
  }
  // No text holds a NUL byte; an image's name or bytes tell what was meant.
  if (hasExtension(path, "bin") || bytes.find('\0') != std::string::npos) {
    reportNotAnImage(path, bytes.size(), kMaxConfigText);
    return false;
  }
  const TextFormat format = textFormatOf(path, bytes);
  kind = format == TextFormat::csv ? SideKind::csv : SideKind::text;
  return importText(path, bytes, format, data);
}

}  // namespace

// Checks the output name before anything is read, so a refused name costs nothing. An empty output
// means standard output, like "-".
int batchExport(const std::string& dataFile, const std::string& output, const std::string& format) {
  // YAML under a data file's name would be taken for one, and over the input it loses it.
  if (!output.empty() && output != "-") {
    struct stat in, out;
    // Device and inode numbers catch the same file under another spelling or through a link, such
    // as "A.DAT" and "./A.DAT". An output that does not exist yet fails its stat and counts as
    // different.
    const bool same = output == dataFile ||
                      (::stat(dataFile.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0 &&
                       in.st_dev == out.st_dev && in.st_ino == out.st_ino);
    if (same || hasExtension(output, "DAT")) {
      reportError("-o", output + ": " + (same ? msg::kExportOverInput : msg::kExportToDataName));
      return batchUsage;
    }
  }
  TKVEData data;
  if (!loadDataFile(dataFile, data)) return batchFailed;
  // There is no text to judge by yet, so without --format only the output's name can decide.
  const TextFormat chosen = formatOf(output, format, "");
  const std::string text = chosen == TextFormat::csv ? exportCsv(data) : exportYaml(data);
  return saveBytes(output.empty() ? "-" : output, text) ? batchOk : batchFailed;
}

// Starts from the base file, or from the defaults when none is named, and lays the text over it.
// The data file is saved only after the whole text went in without a problem, so a faulty text
// leaves an existing one as it was.
int batchImport(const BatchEnvironment& env, const std::string& textFile,
                const std::string& dataFile, const std::string& baseFile,
                const std::string& format) {
  // Standard input can be read through only once, so it cannot supply both files.
  if (isStandardInput(textFile) && isStandardInput(baseFile)) {
    reportError("--base", msg::kStandardInputOnce);
    return batchUsage;
  }
  TKVEData data;
  if (!baseFile.empty()) {
    if (!loadDataFile(baseFile, data)) return batchFailed;
    data.fileName.clear();
  } else {
    data = env.defaults();
    data.reset();
  }
  std::string bytes;
  if (!readInputFile(textFile, kMaxConfigText, bytes)) return batchFailed;
  // Tested before a format is chosen, so that a data file gets one clear message instead of a list
  // of text problems.
  if (looksLikeDataFile(bytes)) {
    reportError(shownName(textFile), msg::kImportGotDataFile);
    return batchFailed;
  }
  if (!importText(textFile, bytes, formatOf(textFile, format, bytes), data)) return batchFailed;
  return saveDataFile(dataFile, data) ? batchOk : batchFailed;
}

// A usage error also gives compareTrouble here, so that a caller cannot take it for a found
// difference.
int batchDiff(const std::string& a, const std::string& b, bool json) {
  if (isStandardInput(a) && isStandardInput(b)) {
    reportError("B", msg::kStandardInputOnce);
    return compareTrouble;
  }
  TKVEData x, y;
  // loadSide leaves the kind alone when a file cannot be read; the starting values are never used
  // then, since the job ends first.
  SideKind kx = SideKind::dataFile, ky = SideKind::dataFile;
  // Both sides are read, so that the problems of both are told at once.
  const bool okX = loadSide(a, x, kx);
  const bool okY = loadSide(b, y, ky);
  if (!okX || !okY) return compareTrouble;
  DiffScope scope;
  // One CSV side is enough to turn common off, and one image is enough to turn radio on. A data
  // file against an image has both on; a CSV against an image has only radio.
  scope.common = kx != SideKind::csv && ky != SideKind::csv;
  scope.radio = kx == SideKind::image || ky == SideKind::image;
  if (!json) return printDifferences(configDifferences(x, y, scope));
  const std::vector<ConfigDifference> list = configDifferenceList(x, y, scope);
  JsonDocument differences = JsonDocument::array();
  for (const ConfigDifference& d : list)
    differences.push_back({{"where", d.where}, {"field", d.field}, {"a", d.from}, {"b", d.to}});
  // "same" and the status returned below both come from the one list, so they always agree.
  const JsonDocument document{
      {"a", a}, {"b", b}, {"same", list.empty()}, {"differences", differences}};
  if (!printJson(document)) return compareTrouble;
  return list.empty() ? compareSame : compareDifferent;
}

int printDifferences(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  // Output is buffered, so a failed write may show only at this flush. It is then reported as
  // trouble, since the reader may not have got the whole list.
  if (std::fflush(stdout) != 0) {
    reportError("standard output", msg::kCannotWriteFile);
    return compareTrouble;
  }
  return lines.empty() ? compareSame : compareDifferent;
}

}  // namespace tessaly
