# Writes the fuzz seed corpora byte for byte: the sample school's files and small fixtures.
# Run it again after the sample school changes: python3 tests/fuzz/make_seeds.py
import os, shutil
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
S = os.path.join(root, 'sample')
C = os.path.join(root, 'tests/fuzz/corpus')
def cp(s): return s.encode('cp1251')
def put(target, name, data):
    d = os.path.join(C, target); os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), 'wb') as f: f.write(data)
def sample(name):
    with open(os.path.join(S, name), 'rb') as f: return f.read()
classes = {'5A': '5А.txt', '7B': '7Б.txt', '9V': '9В.txt', '11A': '11А.txt'}
allbytes = bytes(range(256))
crlf = lambda lines: b''.join(l + b'\r\n' for l in lines)

# The value reader: the registry, the lesson list, a class file, quoting and line-end forms.
put('read_value_fuzz', 'sample-registry', sample('raspisaniy.txt'))
put('read_value_fuzz', 'sample-lessons', sample('uroki.txt'))
put('read_value_fuzz', 'sample-class-5A', sample('5А.txt'))
put('read_value_fuzz', 'quotes-commas', b'" 8,30 "\r\na,b\r\n"abc\r\n"a"b,c\r\na"b\r\n,\r\n \t x \t\r\n')
put('read_value_fuzz', 'line-ends', b'a\nb\rc\r\n\r\n\n\rlast')
put('read_value_fuzz', 'all-bytes', allbytes)

# Class files read and laid out.
for k, v in classes.items(): put('class_file_fuzz', 'sample-' + k, sample(v))
put('class_file_fuzz', 'counts-odd', crlf([b'8:30', b' 3.7', cp('Алгебра'), cp('Физика'), cp('Химия'), cp('История'),
                                           b'9:25', b' -5', b'10:20', b' 99'] + [cp('Урок %d' % i) for i in range(12)]))
put('class_file_fuzz', 'empty-day-in-middle', crlf([b'8:30', b' 2', cp('Алгебра'), cp('Физика'), b'', b' 0',
                                                     b'"8,30"', b' 1', cp('"История, России"')]))
put('class_file_fuzz', 'no-line-ends', b'8:30, 2,a,b\n9:25\r 1\rc')

# Bell files.
put('bell_file_fuzz', 'sample-bells', sample('zvonki.txt'))
put('bell_file_fuzz', 'no-separator', crlf([('%d:00' % h).encode() for h in range(8, 24)]))
put('bell_file_fuzz', 'ten-and-ten', crlf([('%d:00' % h).encode() for h in range(8, 18)] + [b'*'] +
                                          [('%d:30' % h).encode() for h in range(8, 18)]))
put('bell_file_fuzz', 'star-with-spaces', crlf([b' *', b'* ', b'8,30 ', b'', b'*', b'**', b'13:30']))

# Lesson files.
put('lesson_file_fuzz', 'sample-lessons', sample('uroki.txt'))
put('lesson_file_fuzz', 'commas-blanks', crlf([cp('Алгебра'), b'', cp('История, России'), cp('"Труд, ИЗО"'), cp('  Физика  ')]))
put('lesson_file_fuzz', 'many-names', crlf([cp('Урок %d' % i) for i in range(105)]))

# Colour files.
put('color_file_fuzz', 'sample-colors', sample('config.txt'))
put('color_file_fuzz', 'numbers-spaced', b' 16777215 \r\n   12648384  \r\n')
put('color_file_fuzz', 'one-line', b' 8421504 \r\n')
put('color_file_fuzz', 'words', cp('синий\r\nкрасный, зелёный\r\n'))
put('color_file_fuzz', 'out-of-range', b'99999999999\r\n+-5\r\nextra\r\n')

# The code page both ways: bytes, and UTF-8 texts.
put('codec_fuzz', 'all-bytes', allbytes)
put('codec_fuzz', 'sample-class-9V', sample('9В.txt'))
put('codec_fuzz', 'utf8-cyrillic', 'Понедельник ёЁ №'.encode('utf-8'))
put('codec_fuzz', 'utf8-unassigned-and-foreign', '\u0098 日本 €'.encode('utf-8'))

# Round trips: one typed text a line.
put('class_round_trip_fuzz', 'sample-class-7B', cp('7Б\n') + sample('7Б.txt'))
put('class_round_trip_fuzz', 'awkward-texts', cp('8Б\n8,30 \n 2\n"Труд\nИстория, России\n\n -1\n  \n 3\n Алгебра\n\nФизика\n13:30\n 8\n') +
    b''.join(cp('Урок %d\n' % i) for i in range(8)))
put('class_round_trip_fuzz', 'names', cp('raspisaniy\n8:30\n 1\nа\n') )
put('teacher_file_fuzz', 'lessons', crlf([cp('5А,Алгебра,Иванова И. П.'), cp('5А,Труд,Петров,Орлова'), cp('7Б,Алгебра,Иванова И. П.'), cp('7Б,Физика,"Сидоров, мл."')]))
put('teacher_file_fuzz', 'unreadable-lines', crlf([cp('5А,Труд,'), cp('5А,Труд,Петров'), cp('5А'), cp(',Труд,Петров'), cp('5А,Труд,а,б,в'), cp('"5А,Труд,Петров'), b'']) + cp('9В,ИЗО,Кузнецова'))
put('history_file_fuzz', 'two-changes', crlf([b'change 2026-12-24_10-15-03', cp('what Сохранено расписание класса «5А»'), cp('copy zvonki.2026-12-24_10-15-03.txt'), cp('copy 5А.2026-12-24_10-15-03-2.txt'), cp('new raspisaniy.txt'), b'end', b'change 2026-12-24_10-16-00', cp('what Удалён класс «6Б»'), cp('copy 6Б.2026-12-24_10-16-00.txt'), b'end']))
put('history_file_fuzz', 'damaged', cp('change 2026-12-24_10-15-03\rwhat Изменено время звонков\ncopy zvonki.2026-13-24_10-15-03.txt\nend\r\nchange 2026-12-24\nwhat x\nnew 5А.txt\nend\nwhat вне\nchange 2026-12-24_10-15-04\nwhat два\nnew 5А.txt\nnew 5А.txt\nend\nchange 2026-12-24_10-15-05\nwhat конфиг\nnew config.txt\nend'))
put('lesson_round_trip_fuzz', 'sample-lessons', sample('uroki.txt'))
put('lesson_round_trip_fuzz', 'awkward-names', cp('История, России\n  Физика\n\n"Труд\nа"б\nа"б, в\n*\n\tИЗО\t\n'))
put('bell_round_trip_fuzz', 'sample-bells', sample('zvonki.txt'))
put('bell_round_trip_fuzz', 'awkward-times', cp('8,30 \n *\n*\n\n"9:25"\n10.20\n* \nперемена, 5 мин\n'))
