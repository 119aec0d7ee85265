/*
** The client layer's Chinese (Simplified) texts.
*/
#include "client/client_texts.h"

namespace tessarwick::client {
namespace {

// Rows are found by position, not by searching for the id, so each row has to stand at its id's
// numeric value: the seventeen explained_ rows take 0 to 16 and metadata_utf16 takes 17. The
// numbers in braces name arguments, so a sentence may use them in the order Chinese needs and may
// repeat one, as cleanup_classic_mode does with {2}. Pairs such as errors_one and errors_many read
// the same because Chinese does not mark the plural, yet each id still needs its own row. Key
// names, options and values in quotes stay untranslated, since users must type them exactly.
constexpr platform::TextEntry<Text> kTexts[] = {
    {Text::explained_self_unlocatable, "{1}"},
    {Text::explained_self_unreadable, "{1}"},
    {Text::explained_payload_missing, "{1}"},
    {Text::explained_not_generated, "{1}"},
    {Text::explained_version_unsupported, "{1}"},
    {Text::explained_bounds_check_failed, "{1}"},
    {Text::explained_structure_damaged, "{1}"},
    {Text::explained_metadata_length_wrong, "{1}"},
    {Text::explained_name_length_wrong, "{1}"},
    {Text::explained_entry_wrong, "{1}"},
    {Text::explained_extraction_failed, "{1}"},
    {Text::explained_text_encoding_wrong, "{1}"},
    {Text::explained_temp_folder_unlocatable, "{1}"},
    {Text::explained_config_unwritable, "{1}"},
    {Text::explained_programs_missing, "{1}"},
    {Text::explained_program_start_failed, "{1}"},
    {Text::explained_agent_missing, "{1}"},
    {Text::metadata_utf16,
     "元数据是 UTF-16 编码（{1}），启动器读不了：它会找不到任何键，所有设置都取默认值；请把文件另存为 "
     "UTF-8（记事本：另存为，编码选“UTF-8”；Windows PowerShell 的“>”写出的是 UTF-16，请让本工具来写文件：init --output "
     "FILE）"},
    {Text::utf16_byte_order_mark, "字节顺序标记 {1}"},
    {Text::utf16_nul_bytes, "字母之间有 NUL 字节"},
    {Text::metadata_not_utf8,
     "元数据不是 UTF-8 编码（最早出现在第 {1} 行，字节 {2}）；启动器会把这样的文本显示为替换字符：请把文件另存为 "
     "UTF-8"},
    {Text::metadata_byte_order_mark, "元数据以 UTF-8 字节顺序标记（BOM）开头；启动器会把它当作第一个键的一部分"},
    {Text::line_end_carriage_return,
     "第 {1} 行中有一个不在行尾的回车符（旧式 Mac "
     "编辑器只用回车符结束一行）：启动器只在换行符处分行，会把回车符后面的文字读作同一个值的一部分；请用 Windows（CR "
     "LF）或 Unix（LF）换行格式保存文件"},
    {Text::key_repeated, "键 {1} 出现在第 {2} 行；启动器使用最后一个，即第 {3} 行"},
    {Text::list_and, "{1} 和 {2}"},
    {Text::list_comma, "{1}、{2}"},
    {Text::key_not_exact, "键 {1} 不是 \"{2}\"：键名必须完全一致（区分大小写，空格也算），所以启动器会忽略它"},
    {Text::route_prefix_not_exact, "键 {1} 不是线路条目：前缀必须正好是 \"route.\"，所以启动器会忽略它"},
    {Text::key_misspelt, "启动器不读取键 {1}；你是不是要写 \"{2}\"？启动器会忽略它"},
    {Text::switch_not_truth_word,
     "{1}={2} 不是表示“真”的值（\"1\"、\"true\"、\"yes\"、\"on\"）；启动器会把它读作 false"},
    {Text::shield_wait_unusable, "shield_wait_ms={1} 不是 32 位范围内的整数毫秒数；启动器将等待 500 毫秒"},
    {Text::shield_wait_negative, "shield_wait_ms={1} 是负数；启动器会把它读作 0，不等待"},
    {Text::launch_order_not_exact,
     "launch_order={1} 既不完全是 \"shield,launcher\"，也不完全是 \"launcher,shield\"；启动器会先启动盾程序"},
    {Text::version_part_too_large,
     "version={1}：{2} 大于 65535，超出了 Windows 数字版本号每一段的上限；客户端的数字版本号将是 {3}"},
    {Text::version_not_numeric, "version={1} 不是以点分隔的数字开头（每段最大 65535）；客户端的数字版本号将是 0.0.0.0"},
    {Text::control_character_product,
     "product_name={1} 含有控制字符；Windows 无法创建以它命名的运行文件夹，启动器会因此停止"},
    {Text::control_character_shown, "{1}={2} 含有控制字符，Windows 会在客户端的属性中原样显示它"},
    {Text::cleanup_classic_mode,
     "经典模式下 cleanup 为 true：{1} 一结束，启动器就会删除运行文件夹；如果先启动的 {2} "
     "那时仍在从该文件夹运行（盾程序通常如此），删除就会失败，玩家会看到文件系统错误和退出代码 1。只有当 {2} "
     "总是在那之前结束时，这样才安全"},
    {Text::shield_program_named, "盾程序 {1}"},
    {Text::game_launcher_named, "登录器 {1}"},
    {Text::nul_in_arguments, "{1}={2} 含有 NUL 字节；Windows 会在那里截断命令行"},
    {Text::route_problem, "线路条目 {1}：{2}；启动器不检查就原样传给代理，所以出错的会是代理"},
    {Text::route_protocol_unknown, "协议 {1} 既不是 \"tcp\" 也不是 \"udp\""},
    {Text::route_port_invalid, "{1} {2} 不是 1 到 65535 之间的端口号"},
    {Text::route_enabled_not_boolean, "enabled {1} 既不是 \"true\" 也不是 \"false\""},
    {Text::route_name_character, "名称中含有 \"]\" 或回车符，会破坏启动器为它写出的节标题 {1}"},
    {Text::route_name_empty, "线路条目 \"route.\" 的名称为空；启动器会略过它"},
    {Text::route_field_count,
     "线路条目 {1} 有 {2} 个字段，而不是 5 个（service_id,protocol,node_port,server_port,enabled）；启动器会略过它"},
    {Text::setting_given, "{1} {2}"},
    {Text::setting_default, "{1} {2}（默认）"},
    {Text::program_missing, "{1}指向的文件不在包中{2}；{3}"},
    {Text::hint_letter_case, "（包中的 {1} 只是大小写不同；启动器按名称精确查找）"},
    {Text::hint_same_file, "（包中的 {1} 在 Windows 上是同一个文件；启动器按名称精确查找）"},
    {Text::stops_with, "启动器将停止并显示 {1}"},
    {Text::agent_not_started, "agent_enabled 为 true，但启动器不会启动代理"},
    {Text::agent_name_missing, "agent_enabled 为 true，但 agent_name 为空或未设置；启动器不会启动代理"},
    {Text::program_unusable, "条目 {1}（由 {2} 指定）：{3}；Windows 不会启动它"},
    {Text::no_programs, "客户端的包中没有任何程序"},
    {Text::launcher_is_shield, "{1}同时也是 {2}：启动器会把这一个程序启动两次，一次作为盾程序，一次作为登录器"},
    {Text::entry_problem, "条目 {1}：{2}"},
    {Text::name_not_bare,
     "启动器只接受单纯的文件名（不能为空、\".\" 或 \"..\"，不能含斜杠、反斜杠或盘符冒号）；否则会停止并显示 {1}"},
    {Text::name_not_utf8, "启动器只接受格式正确的 UTF-8 名称；否则会停止"},
    {Text::name_invalid_character,
     "Windows 文件名不能含控制字符，也不能含 < > : \" | ? * 中的任何一个；启动器会停止并显示 {1}"},
    {Text::name_device, "Windows 把这个名称保留给设备；启动器会停止并显示 {1}"},
    {Text::name_runtime_config,
     "Windows 会把它当作 {1}，即启动器在释放条目之前写入的运行时配置；此条目会替换它，代理读到的将是包中的这个文件"},
    {Text::name_trailing, "Windows 会去掉末尾的点和空格，所以文件名会变成 {1}"},
    {Text::name_too_long, "{1} 个 UTF-16 单元；Windows 文件名最多 255 个；启动器会停止并显示 {2}"},
    {Text::name_invisible,
     "含有看不见的字符（DEL、C1 控制字符、不可见或改变文字方向的字符，或 ASCII "
     "以外的空白；此处以转义形式显示），这个名称可能被误认成另一个"},
    {Text::clash_same_name, "有两个条目都名为 {1}；每个条目都需要自己的文件"},
    {Text::clash_one_file,
     "条目 {1} 和 {2} 在 Windows 上是同一个文件（Windows 不区分大小写，并忽略末尾的点和空格）；后一个会替换前一个"},
    {Text::path_too_long,
     "{1}：在典型玩家的运行文件夹中，{2} 长 {3} 个字符，超过了传统上限 {4}；在这样的电脑上 Windows "
     "无法创建它，启动器会停止"},
    {Text::typical_path, "\"{1}<{2} 个字符>{3}\""},
    {Text::run_folder_too_long,
     "product_name 生成的运行文件夹名至少有 {1} 个 UTF-16 单元（名称、\"_\" 和进程标识符）；Windows 文件夹名最多 255 "
     "个，所以启动器会停止"},
    {Text::image_unreadable, "客户端的映像：{1}；无法读取它的版本信息和图标，Windows 可能拒绝运行它"},
    {Text::launcher_marker_missing,
     "客户端的映像没有启动器标记：它可能不是用 Tessarwick 启动器存根生成的，那样的话它永远不会读取自己的包"},
    {Text::stub_signature_dropped,
     "存根 {1} 带有签名，而附加包之后签名就不再有效：生成的客户端不带签名（略去了 {2} "
     "字节的证书表），宁可没有签名，也不带失效的签名"},
    {Text::finding_coded, "{1} [{2}]"},
    {Text::line_error, "错误：{1}"},
    {Text::line_warning, "警告：{1}"},
    {Text::errors_one, "{1} 个错误"},
    {Text::errors_many, "{1} 个错误"},
    {Text::warnings_one, "{1} 个警告"},
    {Text::warnings_many, "{1} 个警告"},
    {Text::strict_warnings, "{1}（因为使用了 --strict）"},
    {Text::strict_both, "{1}和{2}（因为使用了 --strict）"},
    {Text::nothing_written, "{1}；未写入任何文件{2}"},
    {Text::allow_broken_hint, "（使用 --allow-broken-client 仍可生成）"},
    {Text::refusal_listing, "{1}\n  {2}"},
    {Text::memory_warning, "玩家需要约 {1} 的可用内存才能启动这个客户端：启动器会把整个客户端（{2}）读入内存"},
    {Text::bytes_one, "{1} 字节"},
    {Text::bytes_many, "{1} 字节"},
    {Text::about_file, "{1} {2}：{3}"},
    {Text::role_stub, "存根"},
    {Text::role_icon, "图标"},
    {Text::role_metadata, "元数据"},
    {Text::role_output, "输出"},
    {Text::entry_named, "条目 {1}"},
    {Text::input_stub, "存根"},
    {Text::input_metadata, "元数据"},
    {Text::input_icon, "图标"},
    {Text::output_is_input, "输出 {1} 同时也是输入（{2}）；请把客户端写到另一个文件"},
    {Text::entry_changed, "{1} 在打开之后被修改过（条目 {2}）；请重新打开它"},
    {Text::changed_while_packed, "{1} 在打包过程中被修改了"},
    {Text::entry_name_too_long, "条目名 {1}... 太长"},
    {Text::too_many_entries, "条目太多"},
    {Text::stub_package_rejected, "存根 {1} 带有一个启动器拒绝的包（{2}）；无法安全地替换它"},
    {Text::stub_is_client,
     "存根 {1} 已经带有包（它是客户端，不是单纯的启动器）；如要以它为基础生成并替换其中的包，请使用 --replace-package"},
    {Text::stub_not_launcher,
     "存根 {1} 不是 Tessarwick 启动器存根：它没有启动器标记（请使用 Tessarwick 发行版中的 "
     "Tessarwick.Launcher.exe，而不是游戏自己的登录器）"},
    {Text::launcher_rejects, "启动器拒绝 {1}：{2}"},
    {Text::bare_stub,
     "{1} 是启动器存根本身（{2}），不是客户端：它不带包。可以这样用它生成客户端：tessarwick-pack build --stub {1} "
     "--metadata FILE --output CLIENT PROGRAM..."},
    {Text::signed_client,
     "{1} 在生成之后被签了名，因此无法使用：签名（{2} "
     "字节）附加在包之后，而包必须位于文件末尾，所以对每个玩家启动器都会停止并显示 {3}。客户端不能带签名：请按 "
     "tessarwick-pack 生成的原样发布客户端（用同样的输入重新生成），生成之后不要再签名"},
    {Text::entry_place_unusable, "条目 {1} 的目标 {2} {3}；请删除它，或解压到另一个文件夹"},
    {Text::entry_over_client, "条目 {1} 会覆盖客户端 {2}；请解压到另一个文件夹"},
    {Text::metadata_is_client, "--metadata {1} 就是客户端本身；请指定另一个文件"},
    {Text::metadata_is_entry, "--metadata {1} 是条目 {2} 要写入的位置；请指定另一个文件"},
    {Text::partial_exists,
     "无法写入 {1}：它的临时文件 {2} 已经存在（另一次运行正在写它，或者有一次运行被强行终止）；确认没有其他运行在写 "
     "{1} 之后，请删除这个临时文件"},
    {Text::output_unusable, "{1} {2} {3}；请指定普通文件或新路径"},
    {Text::already_exists, "{1} 已存在；如要替换，请使用 --force"},
};
// The lookup below trusts the row order completely, so a slip has to stop the compilation here
// instead of showing a wrong sentence at run time. If the rows of role_stub and role_icon changed
// places, for example, a message about the stub would call it 图标, the icon. A new id therefore
// needs its row at the same place in this table as it has among the ids, not simply at the end.
// The check can run during compilation because kTexts is constexpr.
static_assert(platform::one_text_per_id(kTexts), "one Chinese text for each id, in the order of the ids");

}  // namespace

// Gives the pattern for one id, with its numbered places still unfilled: for line_error that is
// "错误：{1}", and putting the argument in is left to the caller. The pointer leads to constant data
// that lives as long as the program, so it may be kept and must not be freed. Nothing is allocated
// or changed here, so calls need no particular order and may come from several threads at once.
const char* chinese_text(Text id) {
    // The cast turns the id into a subscript, and the id stored in the row is not compared with
    // it. The id must therefore be one of the declared values: a number cast to Text that lies
    // beyond the last row would index outside the array. With the first row at subscript 0,
    // Text::explained_self_unreadable has to be 1 to reach the second row.
    return kTexts[static_cast<std::size_t>(id)].text;
}

}  // namespace tessarwick::client
