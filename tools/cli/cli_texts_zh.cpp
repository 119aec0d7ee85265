/*
** The command line's Chinese (Simplified) texts.
*/
#include "cli/cli_texts.h"

namespace tessarwick::cli {
namespace {

// Callers pass one argument list for both languages, so {1}, {2} and {3} must mean here what they
// mean in the English table, though their order in the sentence is free: progress puts the size
// {3} before the percentage {2}. extracted_one and extracted_many read the same, since Chinese has
// no plural here, but both rows are needed because the caller picks the id by the count without
// looking at the language.
constexpr platform::TextEntry<Text> kTexts[] = {
    {Text::unknown_option, "未知选项 {1}"},
    {Text::option_twice, "选项 --{1} 重复给出"},
    {Text::option_takes_no_value, "选项 --{1} 不接受值"},
    {Text::option_needs_value, "选项 --{1} 需要一个值"},
    {Text::option_value_is_option, "选项 --{1} 需要一个值，但紧跟其后的是 {2}；如果值以短横线开头，请写成 --{1}=VALUE"},
    {Text::option_empty, "选项 --{1} 的值为空"},
    {Text::option_missing, "缺少 --{1}"},
    {Text::language_unknown, "选项 --lang 只能是 en 或 zh，不能是 \"{1}\""},
    {Text::entry_needs_pair, "--entry 需要 NAME=FILE 的形式，实际给的是 \"{1}\""},
    {Text::one_client, "{1} 只接受一个 CLIENT"},
    {Text::no_command_named, "没有名为 \"{1}\" 的命令"},
    {Text::no_command, "没有给出命令"},
    {Text::version_alone, "--version 后面不能再有参数"},
    {Text::init_no_operands, "init 不接受操作数，实际给的是 \"{1}\""},
    {Text::force_needs_output, "--force 需要和 --output 一起使用"},
    {Text::try_help, "请运行 'tessarwick-pack {1}--help' 查看用法。"},
    {Text::inspect_fails, "{1}；启动器在这个客户端上会失败"},
    {Text::wrote_client, "已写入 {1}（{2}）；查看启动器将如何处理它：tessarwick-pack inspect {1}"},
    {Text::wrote_file, "已写入 {1}（{2}）"},
    {Text::extracted_one, "已将 {1} 个条目（{2}）解压到 {3}"},
    {Text::extracted_many, "已将 {1} 个条目（{2}）解压到 {3}"},
    {Text::extracted_metadata, "{1}，并将元数据（{2}）写入 {3}"},
    {Text::progress, "{1}：{3} 已完成 {2}%"},
    {Text::progress_building, "正在生成"},
    {Text::progress_hashing, "正在计算哈希"},
    {Text::progress_extracting, "正在解压"},
    {Text::set_needs_pair, "--set 需要 KEY=VALUE 的形式，实际给的是 \"{1}\""},
    {Text::set_line_feed, "--set {1}：元数据的键或值不能含换行符"},
    {Text::set_twice, "--set {1} 重复给出"},
    {Text::set_needs_project, "--set 要求 OLD 和 NEW 中至少有一个是项目"},
    {Text::project_with_input, "使用项目时不能给出 --{1}：项目已经指定了生成的输入；请改为修改项目"},
    {Text::project_alone, "项目已经指定了程序：请只给出项目，不要再给出程序文件"},
    {Text::project_no_output, "缺少 --output：项目 {1} 没有指定输出"},
    {Text::project_output_name, "项目的 --output 必须以 .twproj 结尾，build 和 diff 靠这个扩展名识别项目"},
    {Text::metadata_output_name,
     "--output 以 .twproj 结尾，这是项目文件的扩展名，但不带 --project 的 init 写出的是元数据；如要写入起始项目，请加上 "
     "--project，否则请给元数据文件换个名字（例如 game.txt）"},
    {Text::project_metadata_missing,
     "提示：项目指定的元数据文件 {1} 还不存在：tessarwick-pack init --output {1} 可以写出一个初始文件"},
    {Text::diff_two_operands, "diff 只接受两个操作数：OLD 和 NEW"},
};
// Guards this table on its own, so a row added only to the English one stops the build here.
static_assert(platform::one_text_per_id(kTexts), "one Chinese text for each id, in the order of the ids");

}  // namespace

// The counterpart of english_text, with the same precondition: any id but Text::count. The row is
// found by position alone, with unknown_option at 0.
const char* chinese_text(Text id) {
    return kTexts[static_cast<std::size_t>(id)].text;
}

}  // namespace tessarwick::cli
