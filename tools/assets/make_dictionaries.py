#!/usr/bin/env python3
"""Writes the text dictionaries assets/language/en.plist and assets/language/zh_CN.plist.

Both come from the one table below, so every key exists in both and a format's conversions can be
compared side by side (tests/assets checks them again against the code).

Run:  python3 tools/assets/make_dictionaries.py   (then commit the two plists)
"""
import os
from xml.sax.saxutils import escape

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "language")

TIP_NAMES = [("Naked Single", "唯一余数"), ("Hidden Single", "隐性唯一"), ("Locked Candidates", "区块摒除"),
             ("Naked Pair", "显性数对"), ("Hidden Pair", "隐性数对"), ("X-Wing", "X 翼"), ("Trial and Error", "假设推理")]

# key: (English, Chinese)
TEXTS = {
    "TEXT_SURFIX": ("_en.png", "_cn.png"),
    # common
    "OK": ("OK", "确定"),
    "Cancel": ("Cancel", "取消"),
    "Loading...": ("Loading...", "载入中..."),
    "Time": ("Time", "用时"),
    "Prize": ("Prize", "奖励"),
    "Levels": ("Levels", "关"),
    "New Record": ("New Record!", "新纪录！"),
    "Game Over": ("Game Over", "游戏结束"),
    "Miss": ("Miss", "失误"),
    "Diamonds": ("Diamonds", "钻石"),
    "Difficulty Rating": ("Difficulty", "难度"),
    "Cannot Save": ("Progress cannot be saved", "无法保存进度"),
    "Cannot Save Tip": ("A game file cannot be read, so it is left as it is. You can play on, but progress "
                        "made now will not be kept.",
                        "有游戏文件无法读取，已原样保留。可以继续游戏，但现在的进度不会被保存。"),
    # locks
    "Unlock Shop": ("Finish chapter 1 to open the shop.", "完成第 1 章后开启商店。"),
    "Unlock Limit": ("Finish chapter 2 to open Time Attack.", "完成第 2 章后开启限时模式。"),
    "Unlock Marathon": ("Finish chapter 5 to open the marathon.", "完成第 5 章后开启马拉松。"),
    "Unlock First": ("Buy the Solver in the shop first.", "请先在商店购买解题大师。"),
    "Unlock Tip": ("Upgrade Tips in the shop to unlock this lesson.", "在商店升级技巧提示即可解锁本课。"),
    # chapters and statistics
    "Chapter1": ("First Steps", "初试身手"),
    "Chapter2": ("Warming Up", "渐入佳境"),
    "Chapter3": ("Steady Hand", "稳扎稳打"),
    "Chapter4": ("Sharp Eye", "明察秋毫"),
    "Chapter5": ("Deep Logic", "深思熟虑"),
    "Chapter6": ("Master Class", "大师课堂"),
    "Chapter7": ("Grand Vane", "登峰造极"),
    "Reset Games": ("Reset Progress", "重置进度"),
    "Reset Games Tip": ("Erase every chapter's stars, times and records, and start over?",
                        "清除所有章节的星星、时间和记录并重新开始吗？"),
    "Statistics": ("Statistics", "统计"),
    "Achievements": ("Achievements", "成就"),
    "NO.": ("No.", "章节"),
    "Total": ("Total", "合计"),
    "Completed Count": ("Solved", "完成次数"),
    "Diamonds Awarded": ("Diamonds", "获得钻石"),
    "Total Time": ("Total Time", "总用时"),
    "Level": ("Level", "关卡"),
    "Best Record": ("Best Time", "最佳纪录"),
    # shop
    "Shop": ("Shop", "商店"),
    "Free Diamonds": ("Free Diamonds", "免费钻石"),
    "Got Free Diamonds": ("You earned %d free diamonds!", "你获得了 %d 颗免费钻石！"),
    "Not Enough Diamond": ("Not enough diamonds", "钻石不足"),
    "Item Level": ("Level", "等级"),
    "Inactive": ("Not owned", "未拥有"),
    "Max Item Level": ("Max level", "已满级"),
    "Next Item Level": ("Next level:", "下一级："),
    "Tips Item": ("Technique Tips", "技巧提示"),
    "Pencil Item": ("Pencil Marks", "铅笔标记"),
    "Shield Item": ("Shield", "护盾"),
    "Autofill Item": ("Autofill", "自动填充"),
    "Solver Item": ("The Solver", "解题大师"),
    "TipsDesc": ("Animated lessons that walk you through one solving technique each.",
                 "动画课程，每课讲解一种解题技巧。"),
    "PencilDesc": ("Note candidate digits in a cell: switch the picker to pencil mode with the slider.",
                   "在格子里记下候选数字：用滑块把数字栏切换到铅笔模式。"),
    "ShieldDesc": ("Shields mark the cells where the selected digit cannot go.",
                   "护盾标出所选数字不能填入的格子。"),
    "AutoFillDesc": ("Fills in the last digit of a row, column or box for you.",
                     "自动填入行、列或宫里剩下的最后一个数字。"),
    "TheMasterDesc": ("Type in any puzzle: the Solver checks it, solves it and rates its difficulty.",
                      "输入任意谜题：解题大师会检查、求解并评定难度。"),
    "TipsLevel1": ("Lesson 1: Naked Single.", "第 1 课：唯一余数。"),
    "TipsLevel2": ("Lesson 2: Hidden Single.", "第 2 课：隐性唯一。"),
    "TipsLevel3": ("Lesson 3: Locked Candidates.", "第 3 课：区块摒除。"),
    "TipsLevel4": ("Lesson 4: Naked Pair.", "第 4 课：显性数对。"),
    "TipsLevel5": ("Lesson 5: Hidden Pair.", "第 5 课：隐性数对。"),
    "TipsLevel6": ("Lesson 6: X-Wing.", "第 6 课：X 翼。"),
    "TipsLevel7": ("Lesson 7: Trial and Error.", "第 7 课：假设推理。"),
    "PencilLevel1": ("Pencil marks in classic play.", "经典模式中可用铅笔标记。"),
    "PencilLevel2": ("Pencil marks also in Time Attack.", "限时模式中也可用铅笔标记。"),
    "PencilLevel3": ("Pencil marks everywhere, marathon included.", "所有模式均可用铅笔标记，包括马拉松。"),
    "ShieldLevel1": ("Shields the row and column of each copy of the digit.", "护盾覆盖该数字所在的行和列。"),
    "ShieldLevel2": ("Shields whole boxes too.", "护盾还覆盖整个宫。"),
    "ShieldLevel3": ("Shields every cell the digit cannot take.", "护盾覆盖该数字不能填入的所有格子。"),
    "AutoFillLevel1": ("Completes a row with one blank left.", "行里只剩一格时自动填入。"),
    "AutoFillLevel2": ("Completes columns too.", "列也会自动填入。"),
    "AutoFillLevel3": ("Completes boxes too.", "宫也会自动填入。"),
    "AutoFillLevel4": ("Completes the last copies of a digit.", "数字只剩最后几个时自动填入。"),
    "TheMasterLevel1": ("Solve and rate any puzzle you type in.", "求解并评定你输入的任意谜题。"),
    "TheMasterLevel2": ("Solve a typed-in puzzle for you, cell by cell.", "为你逐格解出输入的谜题。"),
    # results and tips lines
    "SudokuSolutionTips": ("Stuck? The Solver can check any puzzle and show its answer.",
                           "卡住了？解题大师可以检查任意谜题并给出答案。"),
    "SudokuTipsTips": ("Technique Tips teach the tricks that crack the harder chapters.",
                       "技巧提示教你破解高难章节的诀窍。"),
    "SudokuDiamondTips": ("New stars and new best times earn diamonds; spend them in the shop.",
                          "获得新星星和新纪录可赢得钻石，可在商店中使用。"),
    # guided first game
    "HelpTipTitle": ("Welcome to Gridvane! Fill every row, column and 3 x 3 box with 1 to 9.",
                     "欢迎来到格风数独！让每行、每列和每个 3×3 宫都填满 1 到 9。"),
    "HelpTip1": ("Each row holds 1 to 9 once.", "每一行都包含 1 到 9，各出现一次。"),
    "HelpTip2": ("Each column holds 1 to 9 once.", "每一列都包含 1 到 9，各出现一次。"),
    "HelpTip3": ("Each 3 x 3 box holds 1 to 9 once.", "每个 3×3 宫都包含 1 到 9，各出现一次。"),
    "HelpEndTip": ("Well done! Finish the board on your own.", "干得好！自己完成剩下的棋盘吧。"),
    # tips screens
    "Holy Canon": ("Technique Tips", "技巧宝典"),
    "Suppose": ("Suppose this digit goes here...", "假设这个数字填在这里……"),
    # hints that say why
    "HintReason": ("%s: %s.", "%s：%s。"),
    "HintNakedSingle": ("Naked single", "唯一余数"),
    "HintHiddenSingle": ("Hidden single", "隐性唯一"),
    "HintLocked": ("Locked candidates", "区块摒除"),
    "HintSubset": ("Pairs and triples", "数对与三数组"),
    "HintXWing": ("X-Wing", "X 翼"),
    "HintTrial": ("Trial and error", "假设推理"),
    "HintWhereCell": ("%d is the only digit left for row %d, column %d", "%d 是第 %d 行第 %d 列唯一能填的数"),
    "HintWhereRow": ("the only %d in row %d", "%d 在第 %d 行只能填在这里"),
    "HintWhereColumn": ("the only %d in column %d", "%d 在第 %d 列只能填在这里"),
    "HintWhereBox": ("the only %d in box %d", "%d 在第 %d 宫只能填在这里"),
    "HintLesson": (" See Technique Tips, lesson %d: %s.", "参见技巧提示第 %d 课：%s。"),
    "Confict": ("Conflict! So the supposition was wrong.", "出现矛盾！所以假设不成立。"),
    # marathon
    "Score": ("Score", "得分"),
    "Streak": ("Streak", "连关"),
    "Total Fill": ("Total Fill", "填入总数"),
    "Super Fill": ("Best Fever", "最长狂热"),
    "Mission": ("Mission", "任务"),
    "Mission Completed": ("Mission Completed!", "任务完成！"),
    "All Completed": ("All missions completed", "所有任务已完成"),
    "To Be Continued...": ("To be continued...", "敬请期待……"),
    "Award Time": ("Missions done: %d, next countdown: %d s", "已完成任务：%d，下局倒计时：%d 秒"),
    "Task Total Fill": ("Fill %d cells in marathon runs", "在马拉松中累计填入 %d 格"),
    "Task Total Fill Without Error": ("Fill %d cells in a row without an error", "连续无误填入 %d 格"),
    "Task Enter Streak": ("Reach puzzle %d in one run", "一局内到达第 %d 题"),
    "Task Enter Streak Without Error": ("Reach puzzle %d in one run without an error", "一局内无失误到达第 %d 题"),
    "Task Enter Streak Without Pencil": ("Reach puzzle %d in one run without pencil marks", "一局内不用铅笔标记到达第 %d 题"),
    "Task Enter Streak Without Tool": ("Reach puzzle %d in one run", "一局内到达第 %d 题"),
    "Task Enter Streak Without Tool Suffix": (" with autofill and shield off", "（关闭自动填充和护盾）"),
    "Task Enter Super": ("Enter fever", "进入狂热状态"),
    "Task Super Fill": ("Make a fever chain of %d fills", "一次狂热中连续填入 %d 格"),
    "Task Super Total": ("Fill %d cells in fever in one run", "一局内在狂热中填入 %d 格"),
    "Task Super Enter": ("Start puzzle %d while in fever", "在狂热中开始第 %d 题"),
    "Task Super Through": ("Finish puzzle %d without leaving fever", "全程狂热完成第 %d 题"),
    "Task Time Overflow": ("Overfill the countdown %d times in one run", "一局内让倒计时溢出 %d 次"),
    # solver and custom puzzles
    "Puzzle Solver": ("Puzzle Solver", "解题大师"),
    "The Master Start Show": ("Type in a puzzle: pick a digit, then tap a cell. Pause to solve or play it.",
                              "输入谜题：先选数字再点格子。暂停后可以求解或开始游戏。"),
    "Valid Puzzle": ("Valid puzzle: exactly one solution.", "有效谜题：唯一解。"),
    "No Solution": ("This puzzle has no solution.", "此谜题无解。"),
    "Multi Solutions": ("This puzzle has more than one solution.", "此谜题有多个解。"),
    "Timeout": ("Too hard to check in time.", "计算超时。"),
    "Unknow Error": ("Something went wrong.", "发生未知错误。"),
    "Rating Error": ("Could not rate this puzzle.", "无法评定难度。"),
    "Rating...": ("Rating...", "正在评定难度……"),
    "Processing...": ("Solving...", "正在计算……"),
    "Custom Success": ("Solved!", "解题成功！"),
    "Custom Failed": ("Not quite: check the highlighted rules.", "还不对，请再检查一下。"),
    "Puzzle Copied": ("Puzzle copied as text.", "谜题已复制为文本。"),
    "Paste Empty": ("Nothing to paste: the clipboard holds no puzzle.", "无法粘贴：剪贴板里没有谜题。"),
    "Paste Wrong Count": ("Not a puzzle: %d cells found, 81 needed.", "不是谜题：找到 %d 格，需要 81 格。"),
    "Paste Bad Character": ("Not a puzzle: %s is not a digit or a dot (after %d cells).",
                            "不是谜题：%s 不是数字或点（在第 %d 格之后）。"),
    # keyboard help
    "Key Help Title": ("Keys", "键盘按键"),
    "Key Arrows": ("Arrows, H J K L", "方向键、H J K L"),
    "Key Arrows Does": ("Move the cursor on the board; in menus, move between the buttons",
                        "移动棋盘上的光标；菜单中切换按钮"),
    "Key Digits": ("1 - 9", "1 - 9"),
    "Key Digits Does": ("Pick the digit and place it in the cursor's cell (in pencil mode: mark it)",
                        "选中数字并填入光标所在格（铅笔模式下为标记）"),
    "Key Clear": ("0, Backspace, Delete", "0、退格、删除"),
    "Key Clear Does": ("Clear the cursor's cell as a tap on it would", "像点击一样清除光标所在格"),
    "Key Switch": ("Space, P", "空格、P"),
    "Key Switch Does": ("Switch between digits and pencil marks", "在数字和铅笔标记之间切换"),
    "Key Find": ("F", "F"),
    "Key Find Does": ("Find one digit (a hint)", "提示一个数字"),
    "Key Escape": ("Escape", "Esc"),
    "Key Escape Does": ("Open or close the pause menu; elsewhere, go back", "打开或关闭暂停菜单；其他界面返回"),
    "Key Enter": ("Enter", "回车"),
    "Key Enter Does": ("Press the chosen button", "按下选中的按钮"),
    "Key Copy Paste": ("Ctrl+C, Ctrl+V", "Ctrl+C、Ctrl+V"),
    "Key Copy Paste Does": ("Copy or paste a puzzle as text (solver)", "以文本复制或粘贴谜题（解题大师）"),
    "Key Full Screen": ("F11, Alt+Enter", "F11、Alt+回车"),
    "Key Full Screen Does": ("Full screen on or off", "切换全屏"),
    "Key Help": ("F1, ?", "F1、?"),
    "Key Help Does": ("Show or hide this list", "显示或隐藏本列表"),
    # sharing
    "Weibo Default": ("I'm solving Sudoku in Gridvane.", "我正在玩格风数独。"),
    "Weibo For Game": ("I solved a Gridvane puzzle of difficulty %d.%d in %d seconds!",
                       "我在格风数独解开了难度 %d.%d 的谜题，用时 %d 秒！"),
    "Weibo Solver Default": ("Gridvane's Solver cracks any Sudoku.", "格风数独的解题大师能解开任何数独。"),
    "Weibo For Solver": ("Gridvane's Solver just cracked my puzzle.", "格风数独的解题大师刚刚解开了我的谜题。"),
    # achievements
    "achievement_chapter_1": ("First Steps", "初试身手"),
    "achievement_chapter_1-Desc": ("Solve every level of chapter 1.", "完成第 1 章全部关卡。"),
    "achievement_chapter_1_fullstar": ("Star Pupil", "满星新秀"),
    "achievement_chapter_1_fullstar-Desc": ("Earn all stars in chapter 1.", "第 1 章获得全部星星。"),
    "achievement_chapter_2": ("Warmed Up", "渐入佳境"),
    "achievement_chapter_2-Desc": ("Solve every level of chapter 2.", "完成第 2 章全部关卡。"),
    "achievement_chapter_2_fullstar": ("Bright Streak", "星光熠熠"),
    "achievement_chapter_2_fullstar-Desc": ("Earn all stars in chapter 2.", "第 2 章获得全部星星。"),
    "achievement_twice_fullstar": ("Encore", "再接再厉"),
    "achievement_twice_fullstar-Desc": ("Earn three stars on level 2-5 twice.", "两次在第 2-5 关获得三星。"),
    "achievement_twice_newrecord_award": ("Record Breaker", "纪录刷新者"),
    "achievement_twice_newrecord_award-Desc": ("Win a new-record prize twice.", "两次获得新纪录奖励。"),
    "achievement_chapter_3": ("Steady Hand", "稳扎稳打"),
    "achievement_chapter_3-Desc": ("Solve every level of chapter 3.", "完成第 3 章全部关卡。"),
    "achievement_chapter_3_fullstar": ("Constellation", "星罗棋布"),
    "achievement_chapter_3_fullstar-Desc": ("Earn all stars in chapter 3.", "第 3 章获得全部星星。"),
    "achievement_chapter_3_diamonds_50": ("Gem Collector", "钻石收藏家"),
    "achievement_chapter_3_diamonds_50-Desc": ("Win 40 diamonds in chapter 3.", "在第 3 章赢得 40 颗钻石。"),
    "achievement_chapter_4": ("Sharp Eye", "明察秋毫"),
    "achievement_chapter_4-Desc": ("Solve every level of chapter 4.", "完成第 4 章全部关卡。"),
    "achievement_chapter_4_fullstar": ("Star Gazer", "观星者"),
    "achievement_chapter_4_fullstar-Desc": ("Earn all stars in chapter 4.", "第 4 章获得全部星星。"),
    "achievement_fullstar_without_pencil": ("Ink Only", "落笔无悔"),
    "achievement_fullstar_without_pencil-Desc": ("Earn three stars on level 4-1 without pencil marks.",
                                                 "不用铅笔标记在第 4-1 关获得三星。"),
    "achievement_chapter_5": ("Deep Logic", "深思熟虑"),
    "achievement_chapter_5-Desc": ("Solve every level of chapter 5.", "完成第 5 章全部关卡。"),
    "achievement_chapter_5_fullstar": ("Galaxy", "银河璀璨"),
    "achievement_chapter_5_fullstar-Desc": ("Earn all stars in chapter 5.", "第 5 章获得全部星星。"),
    "achievement_chapter_6": ("Master Class", "大师课堂"),
    "achievement_chapter_6-Desc": ("Solve every level of chapter 6.", "完成第 6 章全部关卡。"),
    "achievement_chapter_6_fullstar": ("Supernova", "超新星"),
    "achievement_chapter_6_fullstar-Desc": ("Earn all stars in chapter 6.", "第 6 章获得全部星星。"),
    "achievement_full_items": ("Fully Equipped", "全副武装"),
    "achievement_full_items-Desc": ("Raise all five tools to their top level.", "把五件工具全部升到满级。"),
    "achievement_chapter_7": ("Grand Vane", "登峰造极"),
    "achievement_chapter_7-Desc": ("Solve every level of chapter 7.", "完成第 7 章全部关卡。"),
    "achievement_chapter_7_fullstar": ("Sky Full of Stars", "满天星斗"),
    "achievement_chapter_7_fullstar-Desc": ("Earn all stars in chapter 7.", "第 7 章获得全部星星。"),
}
for i, (en, zh) in enumerate(TIP_NAMES, 1):
    TEXTS[f"TipsNameLevel{i}"] = (en, zh)


def write(path, column):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(TEXTS):
        lines.append(f"  <key>{escape(key)}</key><string>{escape(TEXTS[key][column])}</string>")
    lines += ["</dict>", "</plist>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "en.plist"), 0)
    write(os.path.join(OUT, "zh_CN.plist"), 1)


if __name__ == "__main__":
    main()
