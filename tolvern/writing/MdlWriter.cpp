/*
 * Writes a complete Simulink model as text: the model's settings, the default sections for blocks,
 * block types, annotations and lines, and then the systems themselves. writeModel drives it all
 * and sends everything to one stream in file order, so the order of its calls is the order of the
 * sections. The fixed sections come from key and value tables, laid out by the small helpers at
 * the top; the systems are left to MdlSystemWriter. The model's content bears on the fixed
 * sections in one place, the SubSystem defaults, while the creation text is handed in ready made.
 */
#include "writing/MdlWriter.h"

#include "conversion/BlockTypes.h"
#include "conversion/ElementModel.h"
#include "writing/MdlSystemWriter.h"
#include "writing/MdlText.h"

#include <cstdio>
#include <utility>

using MdlText::padded;
using MdlText::separated;

namespace {

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// Values go out exactly as the table gives them, so a value that needs double quotes in the file
// must carry them itself: "\"right\"" is written as "right" in quotes, "off" as a bare word. The
// value column counts from the start of the line, indent included, so "Name" at indent 2 is 6
// characters wide, gets 31 blanks, and its value starts at column 38.
void writePairs(std::ostream& out, size_t indent, Pairs pairs) {
    for (const auto& [key, value] : pairs)
        out << padded(indent, key, value) << '\n';
}

// Separators of the block parameter defaults: up to the value column, or the fixed tab forms.
enum Separator { COLUMN, TAB13, TABTAB13, TAB5 };

// One default parameter. The separator is chosen by hand for each key, because the tab forms line
// up only for keys of a certain length; a renamed key may need another one.
struct DefaultKey {
    const char* key;
    Separator separator;
    const char* value;
};

// The defaults of one block type, meant to be built in the call that writes them. The
// initializer_list only refers to its elements and does not own them, so a copy of this struct
// kept after that call may point at an array that is gone.
struct BlockDefaults {
    const char* blockType;
    Separator typeSeparator;
    // May be empty, in which case the section holds its BlockType line alone.
    std::initializer_list<DefaultKey> keys;
};

// At indent 6 and with tab stops every 8 characters, each tab form brings the value to column 38,
// the same as the padded form. TABTAB13 suits keys of 2 to 9 characters: "Value" ends at 11, the
// tabs lead to 16 and 24, and 13 blanks to 37. TAB13 suits 10 to 17: "InitializeStates" ends at
// 22, then 24, then 37. TAB5 suits 18 to 25: "SaturateOnIntegerOverflow" ends at 31, then 32, then
// 37.
std::string defaultLine(size_t indent, const char* key, Separator separator, const char* value) {
    switch (separator) {
    case TAB13:
        return separated(indent, key, "\t             ", value);
    case TABTAB13:
        return separated(indent, key, "\t\t             ", value);
    case TAB5:
        return separated(indent, key, "\t     ", value);
    // Leaves the switch for the padded form below, which also ends the function for a value that
    // has no case of its own.
    case COLUMN:
        break;
    }
    return padded(indent, key, value);
}

// The braces stand at indent 4 and the keys at 6, one level inside BlockParameterDefaults.
// `closing` is the whole last line without its line feed, so a caller that passes its own must
// include the indent.
void writeBlockSection(std::ostream& out, const BlockDefaults& block, const char* closing = "    }") {
    out << "    Block {\n";
    // The type name goes out without quotes, unlike most text values in the sections, and has a
    // separator of its own because its layout can differ from that of the keys below it.
    out << defaultLine(6, "BlockType", block.typeSeparator, block.blockType) << '\n';
    for (const DefaultKey& key : block.keys)
        out << defaultLine(6, key.key, key.separator, key.value) << '\n';
    out << closing << '\n';
}

// Scans the elements in order and stops at the first SubSystem; a model without elements gives
// false. The block of each element is looked at whatever the element's kind, so each one scanned
// must have its block set.
bool modelHasSubSystem(Conversion& model) {
    for (const Element& e : model.elements)
        if (blockTypeOf(e.block->block_type) == BlockType::SubSystem)
            return true;
    return false;
}

} // namespace

// Gives text such as "Tue Mar  5 09:07:03", a blank and the year, with no line feed at the end.
// The time is local, so the same `time` gives different text under different time zone settings.
std::string creationDate(std::time_t time) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Zeroed first, so that the fields read below have a value even if the conversion sets none of
    // them.
    std::tm local{};
    // The variant that fills the caller's struct is used because plain localtime returns a shared
    // one that another call may overwrite.
    localtime_r(&time, &local);
    char text[64];
    // The day's width of 3 supplies the blank after the month: 5 becomes "  5" and 15 becomes "
    // 15", which keeps the times in one column. tm_year counts from 1900, so 99 prints as 1999.
    // The remainders keep the indexes inside the 7 and 12 names, and snprintf cuts the text at the
    // buffer's size rather than running past it.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", days[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  1900 + local.tm_year);
    return text;
}

// Nothing is caught here. When the system writer throws, because of the element limit or a stop
// request, `out` already holds the header and perhaps part of the systems, without the closing
// brace, so the caller must treat that output as incomplete. `topLevel` is held by reference while
// the systems are written and has to stay unchanged until this returns.
void writeModel(Conversion& model, const std::vector<bool>& topLevel, std::ostream& out, const std::string& created,
                size_t elementLimit) {
    // `created` is put between the quotes as it stands, with no escaping, so it must hold neither
    // a double quote nor a line feed; text from creationDate has neither. The string is a named
    // local because the table below keeps only its c_str(), which must stay valid until the pairs
    // are written.
    const std::string date = "\"" + created + "\"";
    out << "Model {\n";
    // The settings go out in table order at indent 2, directly inside Model. The same date text
    // serves as both the creation and the last modification date. Many numbers are quoted, such as
    // the stop time, while others, such as MaxOrder, are bare; the quotes are part of each entry
    // and have to be kept when a value is changed.
    writePairs(out, 2,
               {{"Name", "\"untitled\""},
                {"Version", "5.0"},
                {"SaveDefaultBlockParams", "on"},
                {"SampleTimeColors", "off"},
                {"LibraryLinkDisplay", "\"none\""},
                {"WideLines", "off"},
                {"ShowLineDimensions", "off"},
                {"ShowPortDataTypes", "off"},
                {"ShowLoopsOnError", "on"},
                {"IgnoreBidirectionalLines", "off"},
                {"ShowStorageClass", "off"},
                {"ExecutionOrder", "off"},
                {"RecordCoverage", "off"},
                {"CovPath", "\"/\""},
                {"CovSaveName", "\"covdata\""},
                {"CovMetricSettings", "\"dw\""},
                {"CovNameIncrementing", "off"},
                {"CovHtmlReporting", "on"},
                {"covSaveCumulativeToWorkspaceVar", "on"},
                {"CovSaveSingleToWorkspaceVar", "on"},
                {"CovCumulativeVarName", "\"covCumulativeData\""},
                {"CovCumulativeReport", "off"},
                {"DataTypeOverride", "\"UseLocalSettings\""},
                {"MinMaxOverflowLogging", "\"UseLocalSettings\""},
                {"MinMaxOverflowArchiveMode", "\"Overwrite\""},
                {"BlockNameDataTip", "off"},
                {"BlockParametersDataTip", "off"},
                {"BlockDescriptionStringDataTip", "off"},
                {"ToolBar", "on"},
                {"StatusBar", "on"},
                {"BrowserShowLibraryLinks", "off"},
                {"BrowserLookUnderMasks", "off"},
                {"Created", date.c_str()},
                {"UpdateHistory", "\"UpdateHistoryNever\""},
                {"ModifiedByFormat", "\"%<Auto>\""},
                {"LastModifiedBy", "\"Administrator\""},
                {"ModifiedDateFormat", "\"%<Auto>\""},
                {"LastModifiedDate", date.c_str()},
                {"ModelVersionFormat", "\"1.%<AutoIncrement: 0 >\""},
                {"ConfigurationManager", "\"None\""},
                {"SimParamPage", "\"Solver\""},
                {"LinearizationMsg", "\"none\""},
                {"Profile", "off"},
                {"ParamWorkspaceSource", "\"MATLABWorkspace\""},
                {"AccelSystemTargetFile", "\"accel.tlc\""},
                {"AccelTemplateMakefile", "\"accel_default_tmf\""},
                {"AccelMakeCommand", "\"make_rtw\""},
                {"TryForcingSFcnDF", "off"},
                {"ExtModeMexFile", "\"ext_comm\""},
                {"ExtModeBatchMode", "off"},
                {"ExtModeTrigType", "\"manual\""},
                {"ExtModeTrigMode", "\"normal\""},
                {"ExtModeTrigPort", "\"1\""},
                {"ExtModeTrigElement", "\"any\""},
                {"ExtModeTrigDuration", "1000"},
                {"ExtModeTrigHoldOff", "0"},
                {"ExtModeTrigDelay", "0"},
                {"ExtModeTrigDirection", "\"rising\""},
                {"ExtModeTrigLevel", "0"},
                {"ExtModeArchiveMode", "\"off\""},
                {"ExtModeAutoIncOneShot", "off"},
                {"ExtModeIncDirWhenArm", "off"},
                {"ExtModeAddSuffixToVar", "off"},
                {"ExtModeWriteAllDataToWs", "off"},
                {"ExtModeArmWhenConnect", "on"},
                {"ExtModeSkipDownloadWhenConnect", "off"},
                {"ExtModeLogAll", "on"},
                {"ExtModeAutoUpdateStatusClock", "on"},
                {"BufferReuse", "on"},
                {"RTWExpressionDepthLimit", "5"},
                {"SimulationMode", "\"normal\""},
                {"Solver", "\"ode45\""},
                {"SolverMode", "\"Auto\""},
                {"StartTime", "\"0.0\""},
                {"StopTime", "\"10.0\""},
                {"MaxOrder", "5"},
                {"MaxStep", "\"auto\""},
                {"MinStep", "\"auto\""},
                {"MaxNumMinSteps", "\"-1\""},
                {"InitialStep", "\"auto\""},
                {"FixedStep", "\"auto\""},
                {"RelTol", "\"1e-3\""},
                {"AbsTol", "\"auto\""},
                {"OutputOption", "\"RefineOutputTimes\""},
                {"OutputTimes", "\"[]\""},
                {"Refine", "\"1\""},
                {"LoadExternalInput", "off"},
                {"ExternalInput", "\"[t, u]\""},
                {"LoadInitialState", "off"},
                {"InitialState", "\"xInitial\""},
                {"SaveTime", "on"},
                {"TimeSaveName", "\"tout\""},
                {"SaveState", "off"},
                {"StateSaveName", "\"xout\""},
                {"SaveOutput", "on"},
                {"OutputSaveName", "\"yout\""},
                {"SaveFinalState", "off"},
                {"FinalStateName", "\"xFinal\""},
                {"SaveFormat", "\"Array\""},
                {"Decimation", "\"1\""},
                {"LimitDataPoints", "on"},
                {"MaxDataPoints", "\"1000\""},
                {"SignalLoggingName", "\"sigsOut\""},
                {"ConsistencyChecking", "\"none\""},
                {"ArrayBoundsChecking", "\"none\""},
                {"AlgebraicLoopMsg", "\"warning\""},
                {"BlockPriorityViolationMsg", "\"warning\""},
                {"MinStepSizeMsg", "\"warning\""},
                {"InheritedTsInSrcMsg", "\"warning\""},
                {"DiscreteInheritContinuousMsg", "\"warning\""},
                {"MultiTaskRateTransMsg", "\"error\""},
                {"SingleTaskRateTransMsg", "\"none\""},
                {"CheckForMatrixSingularity", "\"none\""},
                {"IntegerOverflowMsg", "\"warning\""},
                {"Int32ToFloatConvMsg", "\"warning\""},
                {"ParameterDowncastMsg", "\"error\""},
                {"ParameterOverflowMsg", "\"error\""},
                {"ParameterPrecisionLossMsg", "\"warning\""},
                {"UnderSpecifiedDataTypeMsg", "\"none\""},
                {"UnnecessaryDatatypeConvMsg", "\"none\""},
                {"VectorMatrixConversionMsg", "\"none\""},
                {"InvalidFcnCallConnMsg", "\"error\""},
                {"SignalLabelMismatchMsg", "\"none\""},
                {"UnconnectedInputMsg", "\"warning\""},
                {"UnconnectedOutputMsg", "\"warning\""},
                {"UnconnectedLineMsg", "\"warning\""},
                {"SfunCompatibilityCheckMsg", "\"none\""},
                {"RTWInlineParameters", "off"},
                {"BlockReductionOpt", "on"},
                {"BooleanDataType", "on"},
                {"ConditionallyExecuteInputs", "on"},
                {"ParameterPooling", "on"},
                {"OptimizeBlockIOStorage", "on"},
                {"ZeroCross", "on"},
                {"AssertionControl", "\"UseLocalSettings\""},
                {"ProdHWDeviceType", "\"Microprocessor\""},
                {"ProdHWWordLengths", "\"8,16,32,32\""},
                {"RTWSystemTargetFile", "\"grt.tlc\""},
                {"RTWTemplateMakefile", "\"grt_default_tmf\""},
                {"RTWMakeCommand", "\"make_rtw\""},
                {"RTWGenerateCodeOnly", "off"},
                {"RTWRetainRTWFile", "off"},
                {"TLCProfiler", "off"},
                {"TLCDebug", "off"},
                {"TLCCoverage", "off"},
                {"TLCAssertion", "off"}});
    writeBlockDefaults(out);
    // Runs before the systems are written, so its search for subsystems sees the elements as they
    // are now, without the root memories that the system writer appends later.
    writeBlockParameterDefaults(model, out);
    writeAnnotationDefaults(out);
    writeLineDefaults(out);
    // The writer is a temporary and is destroyed at the end of this statement. It buffers its
    // output, so this matters: a named writer would still be alive when the closing brace goes
    // straight to `out`.
    MdlSystemWriter(model, topLevel, out, elementLimit).writeSystem();
    out << "}\n";
}

// These are the values Simulink takes for a block that does not state the parameter itself.
// Changing one therefore changes the look of all blocks whose own text leaves it out, and a block
// that should differ has to write its own line.
void writeBlockDefaults(std::ostream& out) {
    out << "  BlockDefaults {\n";
    // Indent 4 counts toward the value column: "Orientation" ends at 15 and gets 22 blanks, so its
    // value starts at 38 as in the sections at other indents.
    writePairs(out, 4,
               {{"Orientation", "\"right\""},
                {"ForegroundColor", "\"black\""},
                {"BackgroundColor", "\"white\""},
                {"DropShadow", "off"},
                {"NamePlacement", "\"normal\""},
                {"FontName", "\"MS UI Gothic\""},
                {"FontSize", "12"},
                {"FontWeight", "\"normal\""},
                {"FontAngle", "\"normal\""},
                {"ShowName", "on"}});
    out << "  }\n";
}

// Writes one Block section for each type in a fixed order, whether or not the model uses that
// type; SubSystem is the exception. A parameter that a block of the type leaves out takes its
// value from here, so these tables and the parameters written for single blocks must be changed
// together.
void writeBlockParameterDefaults(Conversion& model, std::ostream& out) {
    out << "  BlockParameterDefaults {\n";
    writeBlockSection(out, {"ActionPort",
                            COLUMN,
                            {{"InitializeStates", TAB13, "\"held\""}, {"ActionType", TAB13, "\"unset\""}}});
    // "Value" is short enough to need two tabs, while the 19 characters of "ShowAdditionalParam"
    // are set with blanks.
    writeBlockSection(out, {"Constant",
                            COLUMN,
                            {{"Value", TABTAB13, "\"1\""},
                             {"VectorParams1D", TAB13, "on"},
                             {"ShowAdditionalParam", COLUMN, "off"},
                             {"OutDataTypeMode", TAB13, "\"Inherit from 'Constant value'\""},
                             {"OutDataType", TAB13, "\"sfix(16)\""},
                             {"ConRadixGroup", TAB13, "\"Use specified scaling\""},
                             {"OutScaling", TAB13, "\"2^0\""}}});
    // The limit of 5 and the one-based count apply to a loop that states neither, so a loop with
    // another bound or one counting from zero has to write these itself.
    writeBlockSection(out, {"ForIterator",
                            COLUMN,
                            {{"ResetStates", COLUMN, "\"held\""},
                             {"IterationSource", COLUMN, "\"internal\""},
                             {"IterationLimit", COLUMN, "\"5\""},
                             {"ExternalIncrement", COLUMN, "off"},
                             {"ShowIterationPort", COLUMN, "on"},
                             {"IndexMode", COLUMN, "\"One-based\""},
                             {"IterationVariableDataType", COLUMN, "\"double\""}}});
    // The one section whose BlockType line is set with tabs: "BlockType" ends at 15, two tabs lead
    // to 24 and 13 blanks to 37, so the type still starts at column 38.
    writeBlockSection(out, {"DataTypeConversion",
                            TABTAB13,
                            {{"OutDataTypeMode", TAB13, "\"Inherit via back propagation\""},
                             {"OutDataType", TAB13, "\"sfix(16)\""},
                             {"OutScaling", TAB13, "\"2^0\""},
                             {"LockScale", TABTAB13, "off"},
                             {"ConvertRealWorld", TAB13, "\"Real World Value (RWV)\""},
                             {"RndMeth", TABTAB13, "\"Zero\""},
                             {"SaturateOnIntegerOverflow", TAB5, "on"},
                             {"SampleTime", TAB13, "\"-1\""}}});
    // All four separators occur here, chosen by key length. The first key has the same name as the
    // block type but is its factor, 1 by default, which leaves the signal as it is.
    writeBlockSection(out, {"Gain",
                            COLUMN,
                            {{"Gain", TABTAB13, "\"1\""},
                             {"Multiplication", TAB13, "\"Element-wise(K.*u)\""},
                             {"ShowAdditionalParam", COLUMN, "off"},
                             {"ParameterDataTypeMode", COLUMN, "\"Same as input\""},
                             {"ParameterDataType", TAB13, "\"sfix(16)\""},
                             {"ParameterScalingMode", COLUMN, "\"Best Precision: Matrix-wise\""},
                             {"ParameterScaling", TAB13, "\"2^0\""},
                             {"OutDataTypeMode", TAB13, "\"Same as input\""},
                             {"OutDataType", TAB13, "\"sfix(16)\""},
                             {"OutScaling", TAB13, "\"2^0\""},
                             {"LockScale", TABTAB13, "off"},
                             {"RndMeth", TABTAB13, "\"Floor\""},
                             {"SaturateOnIntegerOverflow", TAB5, "on"}}});
    // The defaults fit each other: the expression reads u1, the one input that NumInputs gives. An
    // expression that names u2 needs a NumInputs of at least 2 on the block itself.
    writeBlockSection(out, {"If",
                            COLUMN,
                            {{"NumInputs", TABTAB13, "\"1\""},
                             {"IfExpression", TAB13, "\"u1 > 0\""},
                             {"ShowElse", TABTAB13, "on"},
                             {"ZeroCross", TABTAB13, "on"}}});
    // A port block without a number of its own counts as port 1, here and for Outport below, so
    // further ports of the same system must state theirs.
    writeBlockSection(out, {"Inport",
                            COLUMN,
                            {{"Port", COLUMN, "\"1\""},
                             {"PortDimensions", COLUMN, "\"-1\""},
                             {"SampleTime", COLUMN, "\"-1\""},
                             {"ShowAdditionalParam", COLUMN, "off"},
                             {"LatchInput", COLUMN, "off"},
                             {"DataType", COLUMN, "\"auto\""},
                             {"OutDataType", COLUMN, "\"sfix(16)\""},
                             {"OutScaling", COLUMN, "\"2^0\""},
                             {"SignalType", COLUMN, "\"auto\""},
                             {"SamplingMode", COLUMN, "\"auto\""},
                             {"Interpolate", COLUMN, "on"}}});
    // "StateMustResolveToSignalObject" is the longest key that still fits the column: with the
    // indent it ends at 36 and gets a single blank. A longer key would also get one blank, and its
    // value would start past column 38.
    writeBlockSection(out, {"Memory",
                            COLUMN,
                            {{"X0", COLUMN, "\"0\""},
                             {"InheritSampleTime", COLUMN, "off"},
                             {"LinearizeMemory", COLUMN, "off"},
                             {"LinearizeAsDelay", COLUMN, "off"},
                             {"StateMustResolveToSignalObject", COLUMN, "off"},
                             {"RTWStateStorageClass", COLUMN, "\"auto\""}}});
    writeBlockSection(out, {"Outport",
                            COLUMN,
                            {{"Port", COLUMN, "\"1\""},
                             {"OutputWhenDisabled", COLUMN, "\"held\""},
                             {"InitialOutput", COLUMN, "\"[]\""}}});
    // The condition is a cell array in quotes, here a single case for the value 1, with the
    // default branch shown as well.
    writeBlockSection(out, {"SwitchCase",
                            COLUMN,
                            {{"CaseConditions", COLUMN, "\"{1}\""},
                             {"CaseShowDefault", COLUMN, "on"},
                             {"ZeroCross", COLUMN, "on"},
                             {"SampleTime", COLUMN, "\"-1\""}}});
    // With these values the block passes its first input when the second is at least 0 and its
    // third otherwise; a block with another test has to state its criteria or threshold.
    writeBlockSection(out, {"Switch",
                            COLUMN,
                            {{"Criteria", COLUMN, "\"u2 >= Threshold\""},
                             {"Threshold", COLUMN, "\"0\""},
                             {"InputSameDT", COLUMN, "on"},
                             {"OutDataTypeMode", COLUMN, "\"Inherit via internal rule\""},
                             {"RndMeth", COLUMN, "\"Floor\""},
                             {"SaturateOnIntegerOverflow", COLUMN, "on"},
                             {"ZeroCross", COLUMN, "on"},
                             {"SampleTime", COLUMN, "\"-1\""}}});
    // The two data store types have no defaults listed, so whatever such a block needs, above all
    // the name of its store, must stand in the block itself.
    writeBlockSection(out, {"DataStoreRead", COLUMN, {}});
    // This section alone closes with a blank after the brace. It makes no difference to the
    // structure, but a comparison of the file byte by byte would show its loss.
    writeBlockSection(out, {"DataStoreWrite", COLUMN, {}}, "    } ");
    // The section depends on the converted elements: one SubSystem among them is enough to write
    // it, and it keeps its place between DataStoreWrite and Sum.
    if (modelHasSubSystem(model))
        writeBlockSection(out, {"SubSystem",
                                COLUMN,
                                {{"ShowPortLabels", COLUMN, "on"},
                                 {"Permissions", COLUMN, "\"ReadWrite\""},
                                 {"RTWSystemCode", COLUMN, "\"Auto\""},
                                 {"RTWFcnNameOpts", COLUMN, "\"Auto\""},
                                 {"RTWFileNameOpts", COLUMN, "\"Auto\""},
                                 {"SimViewingDevice", COLUMN, "off"},
                                 {"DataTypeOverride", COLUMN, "\"UseLocalSettings\""},
                                 {"MinMaxOverflowLogging", COLUMN, "\"UseLocalSettings\""}}});
    // Each sign stands for one input, so "++" is a block that adds two. A subtraction or a sum of
    // three inputs must state its own signs.
    writeBlockSection(out, {"Sum",
                            COLUMN,
                            {{"IconShape", COLUMN, "\"rectangular\""},
                             {"Inputs", COLUMN, "\"++\""},
                             {"ShowAdditionalParam", COLUMN, "off"},
                             {"InputSameDT", COLUMN, "on"},
                             {"OutDataTypeMode", COLUMN, "\"Same as first input\""},
                             {"OutDataType", COLUMN, "\"sfix(16)\""},
                             {"OutScaling", COLUMN, "\"2^0\""},
                             {"LockScale", COLUMN, "off"},
                             {"RndMeth", COLUMN, "\"Floor\""},
                             {"SaturateOnIntegerOverflow", COLUMN, "on"}}});
    // Here the inputs are given as a count, "2", where Sum gives signs. The multiplication is
    // element by element, not a matrix product.
    writeBlockSection(out, {"Product",
                            COLUMN,
                            {{"Inputs", COLUMN, "\"2\""},
                             {"Multiplication", COLUMN, "\"Element-wise(.*)\""},
                             {"ShowAdditionalParam", COLUMN, "off"},
                             {"InputSameDT", COLUMN, "on"},
                             {"OutDataTypeMode", COLUMN, "\"Same as first input\""},
                             {"OutDataType", COLUMN, "\"sfix(16)\""},
                             {"OutScaling", COLUMN, "\"2^0\""},
                             {"LockScale", COLUMN, "off"},
                             {"RndMeth", COLUMN, "\"Floor\""},
                             {"SaturateOnIntegerOverflow", COLUMN, "on"}}});
    // Indexes count from one by default, here and for Selector below. A block fed with an index
    // that counts from zero must state its own IndexMode, or it would address the element before
    // the one meant.
    writeBlockSection(out, {"Assignment",
                            COLUMN,
                            {{"IndexMode", COLUMN, "\"One-based\""},
                             {"OutputDimensions", COLUMN, "\"[1]\""},
                             {"DiagnosticForDimensions", COLUMN, "\"None\""},
                             {"SampleTime", COLUMN, "\"-1\""}}});
    writeBlockSection(out, {"Selector",
                            COLUMN,
                            {{"IndexMode", COLUMN, "\"One-based\""},
                             {"InputPortWidth", COLUMN, "\"-1\""},
                             {"OutputPortSize", COLUMN, "\"1\""}}});
    out << "  }\n";
}

// Applies to annotations that do not state these parameters. The font and its size are set apart
// from those of the blocks, so a change to the block font does not carry over to annotations.
void writeAnnotationDefaults(std::ostream& out) {
    out << "  AnnotationDefaults {\n";
    writePairs(out, 4,
               {{"HorizontalAlignment", "\"center\""},
                {"VerticalAlignment", "\"middle\""},
                {"ForegroundColor", "\"black\""},
                {"BackgroundColor", "\"white\""},
                {"DropShadow", "off"},
                {"FontName", "\"Helvetica\""},
                {"FontSize", "10"},
                {"FontWeight", "\"normal\""},
                {"FontAngle", "\"normal\""}});
    out << "  }\n";
}

// Covers the text of line labels only, in a size of 9 against 10 for annotations and 12 for
// blocks. This is the last fixed section before the systems.
void writeLineDefaults(std::ostream& out) {
    out << "  LineDefaults {\n";
    writePairs(out, 4,
               {{"FontName", "\"Helvetica\""},
                {"FontSize", "9"},
                {"FontWeight", "\"normal\""},
                {"FontAngle", "\"normal\""}});
    out << "  }\n";
}
